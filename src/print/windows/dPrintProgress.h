#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class cPrintDoc;

// The window shown while a document goes to the printer: where it goes, the page being printed and a cancel
// button read between pages.
class dPrintProgress : public QDialog
{
    Q_OBJECT
public:
    explicit dPrintProgress(QWidget *parent = nullptr);

    void SetTarget(const QString &printer, const QString &port);
    void SetPage(int page);
    bool Cancelled() const { return m_cancelled; }
    void Cancel() { m_cancelled = true; }

private:
    QLabel *m_target = nullptr;
    QLabel *m_page = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_cancelled = false;
};

// Printing a page document: the printer dialog, then every chosen page with the progress window.
namespace mPagePrint {
// The dialog step; true prints. Tests replace it to choose a file printer or to cancel.
using DialogHook = std::function<bool(QPrinter &printer, QWidget *parent)>;
void SetDialogHook(DialogHook hook);
// Called with the progress window before each page (from 1) goes out; tests cancel through it.
using ProgressHook = std::function<void(dPrintProgress &window, int page)>;
void SetProgressHook(ProgressHook hook);
// Prints the document; false when the dialog was cancelled, printing failed or was cancelled.
bool PrintDoc(const cPrintDoc &doc, QWidget *parent = nullptr, bool askDialog = true);
// The two halves of PrintDoc, for a caller that lays out its page on the paper chosen in the dialog: the dialog
// (true when confirmed), then the pages on that printer. The dialog is answered under the normal pointer, and a
// print to a file is proposed in the program's output folder under the printer's document name (PrintDoc gives
// it the document's), else the parent window's title.
bool AskPrinter(QPrinter &printer, QWidget *parent, int pages);
bool PrintOn(const cPrintDoc &doc, QPrinter &printer, QWidget *parent = nullptr);
} // namespace mPagePrint
