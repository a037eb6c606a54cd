#pragma once
#include "images/processing/cJpegParams.h"
#include "images/processing/mImageProcessRules.h"
#include "property/windows/EstNeighbours.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class cImageKitView;
class IImageViewOwner;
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
    static dImageViewEx &Program();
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

    // Commands by tool id; the part-two tools are there and do nothing yet.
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

    // Test hooks: what the modal loop runs instead of exec(); a file step (remove, rename) that answers true fails.
    static void SetShowHook(std::function<void(dImageViewEx &)> hook);
    static void SetFileStepHook(std::function<bool(const QString &step, const QString &path)> hook);

    // --- The editing tools, their panels, printing and the edit bar (dImageViewEdit.cpp).
    // Panels 0 to 9: 0 save options, 1 resize, 2 trimming, 3 rotation, 4 comments, 5 stamp, 6 watermark, 7 and 8 the
    // automatic-edit slots, 9 the preset short comments; false or a negative number closes the pane.
    void ShowToolPanel(bool show, int number);
    int ShownToolPanel() const;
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
    void buildWindow();
    void addTool(QMenu *menu, const QString &id, const QString &text);
    void loadWindow();
    void unloadWindow();
    int showModal();
    void setupToolbar(bool openMode, bool edit, bool plan);
    void setStatus(int panel, const QString &text);
    void setFilePanel();
    void setSymbolPanel();
    void pollTools();
    bool readPage(const QString &path, int page, QImage &out);
    void equalizeResolution();
    QByteArray encode(int quality, int subsampling, bool progressive) const;
    bool writeInPlace(const QString &path, const QByteArray &bytes);
    void loadKindRecords(bool edit);
    void readComments();
    void writeComments();
    IImageViewOwner *owner() const;
    void stampBuilding();
    bool askSaveOnClose();
    void cmdSave();
    bool saveToSlot();
    void cmdAsSave();
    void cmdDelete();
    void cmdOpen();
    void cmdClose();
    void cmdZoomCycle();
    void cmdPanWindow();
    void setRulerAndGrid();
    // Hooks of the editing tools into the window's own steps.
    void buildEditTools();
    void loadEditSettings();
    void saveEditSettings();
    void editOpened(const QImage &image);
    bool editToolClick(const QString &id);
    bool confirmPlanEdit();
    void setEditSelection(const mImageProcessRules::Box &box);
    void editSelectionChanged();
    void leaveSelectionTools();
    void startPanelBusy(int panel);
    void endPanelBusy(int panel);
    void chooseRotateColor();
    void pbStampFile_Click();
    void pbTransColor_Click();
    void pbSecretFont_Click();
    void stampWatch();
    void editPreset(int row);
    void endPresetEdit(int row, const QString &text);
    void writeEasyPresets();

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
    qint32 mOwnerHwnd = 0;
    int mViewResult = 0, mToolState = 0;
    QString mSavePath, mPhotoFolder, m_imageFile, mTempImageFile, mOpenFileTypes, mSaveFileTypes;
    int m_openedPage = -1, m_zoomStep = 8, m_zoomMode = 3;
    double m_zoomFactor = 1.0;
    bool mExifNoted = false;
    std::unique_ptr<cImageEditTools> m_edit;
    QList<qint32> mKindOrders, mKindImageKokai;
    QList<bool> mKindKokai;
};
