#pragma once
#include "drawings/cDrawEditCanvas.h"
#include "drawings/cDrawObject.h"
#include "drawings/mDrawEdit.h"
#include "drawings/windows/IDrawEditHost.h"
#include "paint/cImageKit.h"
#include "ui/cSingleWindow.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <memory>

class IDrawEdit;
class IDrawViewOwner;
class IDrawViewSession;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableWidget;
class QToolButton;
class cToolSet;
class dDrawEditCanvasView;

// What the opener sets before EditDlg.
struct cDrawEditProps
{
    bool PhotoSave = false;
    QString DispCode;
    QString Edition;
    qint32 symbol = -1;
    qint32 Number = 0;
    qint32 Class = 0;
    QList<bool> ImgUpload;
    QList<qint32> ImgMember;
    QString SystemFile, ColorFile;
};

// "図面作成" / "会社帯設定": composes a property's drawing (mode 0) or a company band (modes 1-4) on a canvas: items
// placed, moved and sized with handles, texts inserted from the text panel, z-order, grid; what the mode does
// with saving, closing and its tools is its strategy's.
class dDrawEdit : public QDialog, public IDrawEditHost
{
    Q_OBJECT
public:
    explicit dDrawEdit(QWidget *parent = nullptr);
    ~dDrawEdit() override;

    static void SetSession(IDrawViewSession *session);
    // Opens the editor on a company band (modes 1-4) from its band file when it exists, else from the default
    // band; aspect is the program's keep-proportions flag, updated at the close. The result of EditDlg.
    static bool EditCompanyBand(int mode, const QString &systemFile, const QString &colorFile, bool photoSave,
                                bool &aspect);

    cDrawEditProps &Props() { return m_props; }
    int EditMode() const override { return m_mode; }
    // Also sets the canvas size; a mode outside 0-4 leaves the size.
    void SetEditMode(int mode);

    // Modal: the result (true after the close box, or as the strategy left it); aspect becomes the state of the
    // keep-proportions tool at the close.
    bool EditDlg(IDrawViewOwner *owner, bool &aspect, bool relocate);

    // --- Host members.
    void CreatePicturehDC(cDrawItem &item) override;
    void DeletePicturehDC(cDrawItem &item);
    void SetItemOrder() override;
    void MosttopItemOrder(const QString &key) override;
    void MostbottomItemOrder(const QString &key);
    void EntryStdItem(const QString &toolId, const QString &name, qint32 slot) override;
    void RemoveStdItem(const QString &name, qint32 slot) override;
    void AppendExtItem(const cDrawItem &item) override;
    void RemoveExtItem(const QString &key) override;
    void RefreshPicturehDC() override;
    void ReadDrawProfile(const QString &file, bool includeText) override;
    void WriteDrawProfile(const QString &file, bool includeText) override;
    void SetSaveReturn(bool value) override { m_saveReturn = value; }
    cToolSet *Tools() const override { return m_tools; }
    void ShowTextPane(bool shown, Qt::Orientation orientation, int pixels) override;
    void SetPanelText(const QString &key, const QString &text) override;
    void ClearCanvas() override;
    void ClearSelection() override;
    void UnloadEditor() override;
    bool CheckFormAccessAuthority() override;
    QWidget *Window() override { return this; }

    // --- Canvas interaction.
    void RefreshTransformPointer(const cDrawObject::ItemPtr &item);
    void DispItemPoint();
    void RefreshEditTools(bool imageOrNone, bool notFixed);
    void CanvasPress(Qt::MouseButton button, Qt::KeyboardModifiers mods, float x, float y);
    void CanvasMove(Qt::MouseButtons buttons, float x, float y);
    void CanvasRelease(Qt::MouseButton button, float x, float y);
    void CanvasKey(int key, Qt::KeyboardModifiers mods);

    // --- Text panel.
    void FontSetting_ObjectToGrid(const cDrawItem &item);
    void FontSetting_GridToObject(cDrawItem &item) const;
    void InsertText();

    // Unsaved changes at the close box: true to stay.
    bool CheckModified();
    void SetFeeOptionTool();

    cDrawObject *Document() const { return m_doc.get(); }
    cDrawObject::ItemPtr CurrentItem() const { return m_current; }
    const cDrawEditCanvas &Canvas() const { return m_canvas; }
    const QImage &CanvasImage() const { return m_image; }
    QString PanelText(const QString &key) const;
    QMenu *PopupMenu() const { return m_popup; }
    IDrawEdit *Strategy() const { return m_strategy.get(); }
    int State() const { return m_state; }
    bool KeepAspect() const { return m_aspect; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTools();
    void buildTextPanel();
    void setupTabOrder();
    void toolClick(const QString &id);
    void ownToolClick(const QString &id);
    void loadWindow();
    void unloadWindow();
    void layoutPanes();
    void locateFix();
    void removeItem(bool byName, const QString &value);
    void refreshEditMenu();
    void drawMarks(const cDrawObject::ItemPtr &item);
    void outline(const cDrawItem &item);
    void syncGrid();
    float gridStep() const;
    bool snapping() const;
    void chooseFont();
    void chooseColor();
    void setPanelColor(qint32 colour);
    void showSize(qint32 size);
    void loadProfile();
    void saveProfile();
    void updateCanvasWidget();

    cDrawEditProps m_props;
    int m_mode = 0;
    float m_widthMm = 196, m_heightMm = 155;
    std::shared_ptr<IDrawEdit> m_strategy;
    std::unique_ptr<cDrawObject> m_doc;
    QList<mDrawEdit::ItemRow> m_rows;
    cDrawObject::ItemPtr m_current;
    cImageKit m_kit;
    cDrawEditCanvas m_canvas;
    QImage m_image;
    IDrawViewOwner *m_owner = nullptr;
    bool m_relocate = false;
    bool m_aspect = true;
    bool m_saveReturn = false;
    bool m_loaded = false;
    // Selection and drag.
    int m_state = 0;
    int m_handle = -1;
    float m_grabX = 0, m_grabY = 0;
    QList<mDrawEdit::HandleRect> m_handles;
    QString m_loadFolder, m_saveFolder;
    qint32 m_panelColor = 1;

    cToolSet *m_tools = nullptr;
    QMenu *m_popup = nullptr;
    QSplitter *m_split = nullptr;
    QScrollArea *m_view = nullptr;
    dDrawEditCanvasView *m_canvasView = nullptr;
    QFrame *m_textFrame = nullptr;
    QBoxLayout *m_textLayout = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QTableWidget *m_fontGrid = nullptr;
    QLineEdit *m_fontFace = nullptr;
    QComboBox *m_fontSize = nullptr;
    QLabel *m_colorCell = nullptr;
    // The text panel's Tab stops in their order.
    QList<QWidget *> m_tabStops;
    QPushButton *m_insert = nullptr;
    QStatusBar *m_status = nullptr;
    QHash<QString, QLabel *> m_panels;
};

// The one editor of the program, made on first use and deleted when the application quits.
template <> inline constexpr cSingleWindowRules cSingleWindowRulesOf<dDrawEdit>{.deleteAtQuit = true};
