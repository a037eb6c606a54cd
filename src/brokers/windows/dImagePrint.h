#pragma once
#include "brokers/cImagePrints.h"
#include "ui/cSingleWindow.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class cImageKit;
class cPrintDoc;
class cPrintPreview;

// "画像印刷": the entries of an image print list one per A4 landscape page in a preview, to print or (drawings
// only) to save as PDF. Image mode draws each image file fitted into the page, with its caption line under it for
// the 原紙 print; drawing mode (print type 3, drawing type 1) appends the saved page documents in order.
class dImagePrint : public QDialog
{
    Q_OBJECT
public:
    // Zoom modes: 0 a percentage, 1 thumbnails, 2 two pages, 3 the whole page, 4 the page width.
    enum ZoomMode { zmPercent = 0, zmThumbnail = 1, zmTwoPages = 2, zmWholePage = 3, zmPageWidth = 4 };

    explicit dImagePrint(QWidget *parent = nullptr);
    ~dImagePrint() override;

    // Tests and scripted runs: run in place of the modal wait, after the pages were built; the window then closes.
    using ShownHook = std::function<void(dImagePrint &window)>;
    static void SetShownHook(ShownHook hook);

    cImagePrints &ImageItems() { return m_items; }
    void SetImageItems(const cImagePrints &items) { m_items = items; }
    void SetPrintType(qint32 type) { m_printType = type; }
    void SetZumenType(qint32 type) { m_zumenType = type; }
    qint32 PrintType() const { return m_printType; }
    bool DrawingMode() const { return m_printType == 3 && m_zumenType == 1; }
    // Shows the preview modally; returns when it has closed (the instance is then gone).
    void ViewDlg(qint32 owner);

    void BuildPages();
    void ShowPageInfo(int page);
    void SetZoomMode(int mode);
    void SetZoomPercent(int percent);
    int ZoomModeValue() const { return m_zoomMode; }
    // The double click of the preview: thumbnails and two pages go to 75 %.
    void PreviewDblClick();
    void ID_Print();
    void SavePdf();
    bool Busy() const { return m_busy; }
    const cPrintDoc &Document() const { return *m_doc; }
    cPrintPreview *Preview() const { return m_preview; }
    // Status-bar panels 1 to 5.
    QString Panel(int n) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupPreview();
    void afterZoomChange();
    void afterPageChange();
    void readPagesInView();
    void setPanel(int n, const QString &text);
    void unload();

    cImagePrints m_items;
    qint32 m_printType = 0;
    qint32 m_zumenType = 0;
    qint32 m_owner = 0;
    bool m_busy = false;
    qint32 m_placed = 0;
    qint16 m_pagesInView = 0;
    int m_zoomMode = zmPercent;
    int m_percent = 100;
    int m_shownPage = -1;
    std::unique_ptr<cPrintDoc> m_doc;
    std::unique_ptr<cImageKit> m_kit;
    cPrintPreview *m_preview = nullptr;
    QAction *m_print = nullptr;
    QAction *m_save = nullptr;
    QAction *m_close = nullptr;
    QLabel *m_panels[5] = {};
    bool m_loaded = false;
};

// cSingleWindow<dImagePrint>: the program-wide window, made on first use; ViewDlg drops it when the window has closed.
