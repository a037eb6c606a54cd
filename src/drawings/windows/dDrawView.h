#pragma once
#include "drawings/cDrawViewSheet.h"
#include "ui/cSingleWindow.h"

#include <QDialog>
#include <QHash>
#include <functional>

class IDrawViewOwner;
class IDrawViewSession;
class QLabel;
class QStatusBar;
class cPrintPreview;
class cToolSet;

// "図面表示": one property's drawing sheet as a print preview with the viewer's menus and tool bars. The property
// master opens it modally from its drawing slot, the property search modelessly (kept on top) from a result row;
// other windows render sheets into files through it without showing it (ConvJPEG, SaveDoc).
class dDrawView : public QDialog
{
    Q_OBJECT
public:
    explicit dDrawView(QWidget *parent = nullptr);
    ~dDrawView() override;

    // The session the rights come from; unset, every right is granted.
    static void SetSession(IDrawViewSession *session);
    // The company-band editor that 会社帯設定 opens (the drawing editor in mode 1 on the viewer's SystemFile,
    // ColorFile and PhotoSave, with the program's keep-proportions flag); relocate tells whether the band file
    // exists. The viewer redraws afterwards; unset, the command does nothing.
    using CompanyBandEditor = std::function<void(dDrawView &viewer, bool relocate)>;
    static void SetCompanyBandEditor(CompanyBandEditor editor);

    // What the opener sets before every opening (see cDrawViewProps).
    cDrawViewProps &Props() { return m_sheet.Props; }
    cDrawViewSheet &Sheet() { return m_sheet; }

    // Opens the viewer on the property: modal for styles 0 and 2 (the result is true only when the relocate tool
    // closed it), else modeless and kept on top (the result false at once). types 0 is the standard sheet, any
    // other the brief one. No window and false when the property has no row.
    bool ViewDlg(int styles, int types, IDrawViewOwner *owner);
    QString ConvJPEG(int types, qint32 widthPixel, qint32 heightPixel, bool convPdf);
    QString SaveDoc(int types, const QString &fileName);

    bool RelocateRequested() const { return m_relocate; }
    cToolSet *Tools() const { return m_tools; }
    cPrintPreview *Preview() const { return m_preview; }
    // The resource name of the picture a tool shows ("ID_CHK_ENABLE_FLAT" ...), "" when it has none.
    QString ToolPicture(const QString &id) const { return m_pictures.value(id); }
    QString PanelText(const QString &panel) const;

    // The colour chooser with the colour file's custom colours, starting at colour when usePreset: true when
    // cancelled (colour is then the start colour, or 0 without a preset).
    bool PickColor(qint32 &colour, bool usePreset);
    // The save-as chooser ("jpg" when no extension is typed), starting in B_Temp/: true when cancelled, the
    // outputs then unchanged. allowAll offers PDF and EMF besides JPEG.
    bool AskSaveFileName(QString &fileName, QString &extension, bool allowAll);

    // The check-box pictures and the missing-picture mark, drawn for the program.
    static QIcon Picture(const QString &resource);

    // The opening's steps after the sheet is drawn.
    void SetupTools();
    void FillPatternList();
    void RefreshDeadlineTools();
    void RefreshFeeOptionTool();
    void RefreshEasySelectMenus();
    void WriteStatusBar();
    // Hides the preview while the page is rebuilt.
    void RefreshDrawing();

    // The preview's zoom by its own mode codes (0 percentage, 3 whole page, 4 page width), then status panel 4.
    void SetZoom(int mode, const QString &text, int percent);
    // The zoom button: the next of the seven zoom tools is pressed.
    void CycleZoom();
    int ZoomStep() const { return m_zoomStep; }
    // True after a colour, font, display setting or picture choice changed in this opening.
    bool SettingsChanged() const { return m_settingsChanged; }
    // The option tools: a changed option bit while OptionLock is off.
    void SetSheetOption(bool lock, int state, int bit);
    // The status bar's mouse button (1 left, 2 right) with the shift bits (1 Shift, 2 Ctrl, 4 Alt).
    void StatusBarMouseDown(int button, int shift);
    // A page picture's size in pixels: twips rounded, then divided by the pixel unit.
    static qint32 PagePixels(double twips);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every close ends in the unloading.
    void reject() override;

private:
    void buildTools();
    void toolClick(const QString &id);
    bool runCommand(const QString &id);
    bool colourCommand(const QString &id);
    bool fontCommand(const QString &id);
    bool selectCommand(const QString &id);
    void optionClick();
    void printPage();
    void deleteDrawing();
    void mailDrawing();
    void saveAs();
    void saveStretched();
    void displaySettings();
    void comboChange(const QString &id);
    void setPicture(const QString &id, const QString &resource);
    void setZoom(int step);
    void unloadWindow();
    // Ends an open viewer before a new opening or export, keeping the properties the caller set for it.
    void unloadKeepingProps();

    cDrawViewSheet m_sheet;
    cToolSet *m_tools = nullptr;
    cPrintPreview *m_preview = nullptr;
    QStatusBar *m_status = nullptr;
    QHash<QString, QLabel *> m_panels;
    QHash<QString, QString> m_pictures;
    IDrawViewOwner *m_owner = nullptr;
    bool m_relocate = false;
    bool m_open = false;
    bool m_settingsChanged = false;
    bool m_optionLock = false;
    bool m_zoomSettling = false;
    int m_zoomStep = 1;
};

// The one viewer of the program, made on first use and deleted when the application quits.
template <> inline constexpr cSingleWindowRules cSingleWindowRulesOf<dDrawView>{.deleteAtQuit = true};
