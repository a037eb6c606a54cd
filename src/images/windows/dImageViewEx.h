#pragma once
#include "contracts/EstNeighbours.h"
#include "images/mImageComments.h"
#include "images/processing/cImageCtl.h"
#include "images/processing/cJpegParams.h"
#include "images/processing/mImageProcessRules.h"
#include "ui/cSingleWindow.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;
class QStatusBar;
class QTimer;
class cDatabase;
class QToolBar;
class cImageKitView;
class IImageViewOwner;
class cSpinBox;

// What the viewer asks of the running session; the program's wiring installs it. Unset, every right is granted.
class IImageViewSession
{
public:
    virtual ~IImageViewSession() = default;
    // True when the operator may work on the properties only: no mail, no outside programs, no save-as.
    virtual bool CheckBukkenOnlyAuthority() = 0;
};

// The options the window keeps in [ImageProperty] besides the JPEG sets and the edit tools' keys.
struct cImageViewOptions
{
    bool AutoResize = false, CutRotate = true, SourceRotate = true, AutoSecret = false;
    quint32 RotateBackColor = 16777215;
    bool ShowRuler = false, ShowGrid = false, ShowToolTip = true, ShowPanWindow = false, OldDialog = false;
    QString GridSpan = QStringLiteral("10");
    int DispUnit = 0;
    int PanWindowLeft = 0, PanWindowTop = 0, PanWindowSize = 250;
};
class cImageEditStep;
class cPrintDoc;
struct cImageEditTools;

// "画像表示": the program's one image viewer and editor. An owner sets the members, calls an entry point, and the
// entry point returns when the window has closed. Saved, deleted and registered slot images are reported to the
// window registered under the owner's handle.
class dImageViewEx : public QDialog, public IEstImageViewer
{
    Q_OBJECT
public:
    explicit dImageViewEx(QWidget *parent = nullptr);
    ~dImageViewEx() override;

    // Members an owner sets before each call.
    void SetMembers(const cEstImageViewMembers &m) override;
    void SetAllowAllFiles(bool value) override { m_allowAllFiles = value; }
    QString SystemDataFile, DispCode, Edition, TempDirectory, InitDirectory, OutputDirectory, mailbody;
    qint32 symbol = -1, Number = 0, Class = 0, MailType = 0;
    bool VantarSeries = true;

    qint32 ImgIndex() override { return m_imgIndex; }
    bool ImgUpload() override { return m_imgUpload; }
    qint32 ImgMember() override { return m_imgMember; }
    void SetImgIndex(qint32 v) { m_imgIndex = v; }
    void SetImgUpload(bool v) { m_imgUpload = v; }
    void SetImgMember(qint32 v) { m_imgMember = v; }

    // The four entry points. Error 17 (TvError) when the settings file is not set for an editing view.
    QString OpenDlg(qint32 owner, const QString &fileName) override;
    int ViewDlg(qint32 owner, bool edit, bool plan) override;
    QString ExtendOpenDlg(qint32 owner, const QString &savePath, const QString &fileName);
    int ExtendViewDlg(qint32 owner, const QString &filePath, bool edit);
    // The building master's photos: a save or delete stamps building Number as updated.
    void SetBuildingOwner(bool on) { m_buildingOwner = on; }

    // Commands by tool id.
    QAction *Tool(const QString &id) const { return m_tools.value(id); }
    void ToolClick(const QString &id);
    bool IsImageModified() const;
    bool OpenImageFile(const QString &path, int page);
    bool SaveImage(const QString &path, const cJpegParams &params);
    int FindQualityForSize(int targetKB, int subsampling, bool progressive);
    cJpegParams GetJpegParams(int category) const;
    cJpegParams &Params(const QString &key) { return m_params[key]; }
    void SetZoomStep(int step);
    int ZoomStep() const { return m_zoomStep; }
    bool IsRecordMissing() const;
    QString StatusText(int panel) const;
    cImageKitView *View() const { return m_view; }
    QString ImageFile() const { return m_imageFile; }
    int OpenedPage() const { return m_openedPage; }
    QSize ImageSize() const;
    bool IsNewImage() const { return m_newImage; }

    // The result of one edit step: the shown image becomes the undo copy, the redo copy goes, the image is modified.
    void SetEditedImage(const QImage &image);

    // Moving between the stored images of the slot's kind.
    bool CanMoveTo(const QString &key) const;
    QString GetWindowTitle() const;
    bool IsPlanLinked();
    // True when the user declined an edit of an image linked to the floor-plan program (asked once per image).
    bool ConfirmPlanLinkedEdit();

    // The tools pane beside the view: one panel at a time. Panels 0 to 9: 0 save options, 1 resize, 2 trimming,
    // 3 rotation, 4 comments, 5 stamp, 6 watermark, 7 and 8 the automatic-edit slots, 9 the preset short comments;
    // false or a negative number closes the pane.
    void ShowToolPanel(bool show, int panel);
    int ShownToolPanel() const { return m_shownPanel; }
    void SetToolPanelFrame(int panel, QWidget *frame);
    // The close button of every panel.
    void ToolsCloseClick();
    QWidget *GetToolPanelFrame(int panel) const { return m_panelFrames.value(panel); }
    // The save options panel: its category (0, 1, 2, 4; -1 none pressed) and its preview.
    int GetSaveCategory() const;
    QWidget *SaveOptionControl(const QString &name) const;
    void ShowSavePreview(int category);
    // The window's options of the settings file and the edit tools' keys, as read at load and written at unload.
    cImageViewOptions &Options() { return mOptions; }
    cImageCtl::Settings &ToolSettings() { return mToolSettings; }
    QStringList &DefEasyCommentEdits() { return mDefEasyCommentEdits; }
    QLineEdit *GridSpanBox() const { return m_gridSpan; }
    QComboBox *UnitList() const { return m_unit; }
    cSpinBox *SpinBox(const QString &name) const { return m_spins.value(name); }

    static void SetSession(IImageViewSession *session);

    // Test hooks: what the modal loop runs instead of exec(); a file step (remove, rename) that answers true fails.
    static void SetShowHook(std::function<void(dImageViewEx &)> hook);
    static void SetFileStepHook(std::function<bool(const QString &step, const QString &path)> hook);
    // Runs instead of the shell for the outside-program commands: (verb, path) → 0 success, else the shell's code.
    static void SetShellHook(std::function<int(const QString &verb, const QString &path)> hook);

    // --- The editing tools, their panels, printing and the edit bar (dImageViewEdit.cpp).
    int ToolState() const { return mToolState; }
    cImageEditStep &Edits() const;
    cImageEditTools &EditTools() const { return *m_edit; }
    bool ComputeResizeSize(bool quiet, qint32 &width, qint32 &height);
    bool CheckResizeNeeded(bool quiet);
    bool ResizeImage(qint32 width, qint32 height, bool fromSource);
    void ShowResizeSize();
    void ShowSourceSizes();
    bool AutoResizeOnOpen();
    bool AutoWatermarkOnOpen();
    // The automatic edits of a newly opened image; the image before them is the only undo step.
    void ApplyAutoEditsOnOpen();
    void SetSelectionMode(bool selecting, bool fixedBox);
    void ResetTrimSelection(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    void ShowTrimSize();
    bool TrimImage();
    bool RotateFlipImage(int kind);
    bool RotateImageByAngle(qint32 hundredths, quint32 colour, bool cut, bool fromSource);
    void ShowRotateColor();
    void optSecretAlign_Click(int index);
    bool EmbedWatermark();
    bool PrintImage();
    void OpenEditBar();
    bool CloseEditBar();
    void ShowStampSettings();
    // The preset short comment a new image of the slot receives (slots past the last use the last one's).
    QString PresetEasyComment(qint32 slot) const;
    // Test hook: sees the composed page before it goes to the printer; an error it raises stands for a failure of the
    // page document or the printer.
    static void SetPrintHook(std::function<void(const cPrintDoc &doc)> hook);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The window, its tools and its status bar (dImageViewEx.cpp).
    void buildWindow();
    void setupTabOrder();
    void addTool(QMenu *menu, const QString &id, const QString &text);
    void loadWindow();
    void unloadWindow();
    int showModal();
    void setupToolbar(bool openMode, bool edit, bool plan);
    void setStatus(int panel, const QString &text);
    void setFilePanel();
    void setSizePanel();
    void setSymbolPanel();
    void pollTools();
    IImageViewOwner *owner() const;
    bool askSaveOnClose();
    void cmdClose();
    void cmdZoomCycle();
    void cmdPanWindow();
    void setZoom(int mode, double factor, bool skip);
    void showZoomStatus();
    void cmdExplorer(bool edited);
    void openOutside(const QString &path);
    void cmdProperty();
    bool propertyOnly() const;
    // Opening (dImageViewOpen.cpp).
    bool readPage(const QString &path, int page, QImage &out);
    void equalizeResolution();
    void cmdOpen();
    void newFileOpened();
    // Saving (dImageViewSave.cpp).
    QByteArray encode(int quality, int subsampling, bool progressive) const;
    bool writeInPlace(const QString &path, const QByteArray &bytes);
    // The slot's file as the window found it, and whether another computer has put another one there since.
    void noteSaveTarget();
    bool saveTargetReplaced() const;
    void stampBuilding();
    void cmdSave();
    bool saveToSlot();
    void cmdAsSave();
    void cmdDelete();
    // The slot's row and its comments (dImageViewRecords.cpp).
    void loadKindRecords(bool edit);
    void readComments();
    void writeComments();
    // The slot row's comments against those read at the opening: 0 the same, 1 saved since by another computer,
    // 2 the row is gone.
    // The key of the shown image's row and the comments the viewer read from it.
    mImageComments::Key commentKey() const;
    mImageComments::Comments readCommentsKept() const;
    bool commentsEdited() const;
    void tellCommentsSavedElsewhere() const;

    // Settings (dImageViewSettings.cpp).
    static bool hasDefaultComment(int slot);
    void setRulerAndGrid();
    void storeDefaultEasyComments();
    void readSettings();
    void writeSettings();
    void applyPanWindowSettings();
    void closePanWindow(bool recordOnly);
    // Navigation (dImageViewNav.cpp).
    void cmdMove(const QString &key);
    int currentPosition() const;
    int moveKind() const;
    int slotOfEntry(int position) const;
    int openEntry(int position);
    void moveToImage(const QString &key);
    int confirmSaveBeforeMove();
    void refreshMoveTools();
    // The save options panel and the tools pane (dImageViewSaveOpts.cpp).
    void buildToolsPane();
    QWidget *buildSaveOptionsPanel();
    void selectSaveCategory(int category);
    void showSaveOptions(int category);
    void storeSaveOptions(int category);
    bool saveOptionsChanged(int category) const;
    void applySaveOptions();
    void startPanelBusy(QProgressBar *title);
    void endPanelBusy(QProgressBar *title);
    void buildSpinBoxes();
    static QProgressBar *makePanelTitle(const QString &caption, const QString &name, QWidget *parent);
    // Hooks of the editing tools into the window's own steps.
    void buildEditTools();
    // The editing tools' panels, one builder each, and the edit bar (dImageViewEditTools.cpp).
    void buildEditPanelFrames();
    void addUndoRedo(int n, int index);
    void buildResizePanel();
    void buildTrimPanel();
    void buildRotatePanel();
    void buildCommentPanel();
    void buildStampPanel();
    void buildWatermarkPanel();
    void buildAutoEditPanels();
    void buildPresetCommentsPanel();
    void buildEditBar();
    void loadEditSettings();
    void saveEditSettings();
    void editOpened(const QImage &image);
    bool editToolClick(const QString &id);
    void setEditSelection(const mImageProcessRules::Box &box);
    void editSelectionChanged();
    void leaveSelectionTools();
    void chooseRotateColor();
    void pbStampFile_Click();
    void pbTransColor_Click();
    void pbSecretFont_Click();
    void stampWatch();
    void editPreset(int row);
    void endPresetEdit(int row, const QString &text);

    cImageKitView *m_view = nullptr;
    QStatusBar *m_status = nullptr;
    QToolBar *m_toolbar = nullptr;
    QSplitter *m_splitter = nullptr;
    QLineEdit *m_comment = nullptr, *m_shortComment = nullptr;
    QTimer *m_poll = nullptr;
    QHash<QString, QAction *> m_tools;
    QHash<QString, cJpegParams> m_params;
    QLabel *m_panels[5] = {};

    qint32 m_imgIndex = 0, m_imgMember = 0;
    bool m_imgUpload = false, m_allowAllFiles = false;
    bool m_loaded = false, m_buildingOwner = false, m_closing = false;
    bool mExtendMode = false, mViewMode = false, m_newImage = false, m_modified = false;
    // Whether the comments were read from a stored row: only then can another computer's save of them be lost.
    bool m_commentsRead = false;
    // The digest of the file at mSavePath when the window took it, empty when there was none.
    QByteArray m_targetSeen;
    qint32 mOwnerHwnd = 0;
    int mViewResult = 0, mToolState = 0;
    QString mSavePath, mPhotoFolder, m_imageFile, mTempImageFile, mOpenFileTypes, mSaveFileTypes;
    int m_openedPage = -1, m_zoomStep = 8, m_zoomMode = 3;
    int m_fileBits = 24; // the bit depth the opened file reports
    double m_zoomFactor = 1.0;
    bool mExifNoted = false;
    std::unique_ptr<cImageEditTools> m_edit;
    QList<qint32> mKindOrders, mKindImageKokai;
    QList<bool> mKindKokai;
    bool mSavingFromPrompt = false, mPlanWarned = false, mSaveFailed = false;

    cImageViewOptions mOptions;
    cImageCtl::Settings mToolSettings;
    QStringList mDefEasyComments, mDefEasyCommentEdits;
    QLineEdit *m_gridSpan = nullptr;
    QComboBox *m_unit = nullptr;
    QHash<QString, cSpinBox *> m_spins;

    QWidget *m_toolsPane = nullptr;
    QScrollArea *m_toolsScroll = nullptr;
    QWidget *m_toolsHolder = nullptr;
    QHash<int, QWidget *> m_panelFrames;
    int m_shownPanel = -1;
    // The save options panel.
    QHash<int, QToolButton *> m_category;
    int m_saveCategory = -1;
    bool mSaveOptionsLoading = false;
    QFrame *m_saveTools = nullptr, *m_quantumFrame = nullptr;
    QProgressBar *m_saveTitle = nullptr, *m_beforeBar = nullptr, *m_afterBar = nullptr;
    QLabel *m_saveDescription = nullptr, *m_quantumLabel = nullptr, *m_autoQuantum = nullptr, *m_beforeSize = nullptr,
           *m_afterSize = nullptr;
    QRadioButton *m_priority[2] = {}, *m_subsamp[3] = {};
    QSlider *m_quantum = nullptr;
    QLineEdit *m_fileSize = nullptr;
    QCheckBox *m_progressive = nullptr;
    cImageKitView *m_preview = nullptr;
    QProgressBar *m_busyTitle = nullptr;
};

// The one viewer of the program, made on first use and deleted when the application quits.
template <> inline constexpr cSingleWindowRules cSingleWindowRulesOf<dImageViewEx>{.deleteAtQuit = true};
