#pragma once
#include "brokers/cAgentMail.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TvError;
class cGridView;
class IAgentMastHost;
class cAgentWidgets;
struct cAgentMastState;
class QWidget;

// The sending row of the broker master: the FAX road, the drawing and 原紙 prints, the property mail and the single
// mail, the option frames under the mail and FAX buttons, the documents, the bank accounts and the property search.
// The window owns one and hands it its widgets, its state and itself as the host of the steps it keeps; what is
// decided without a screen is in the window-free brokers code.
class cAgentSendingRow
{
public:
    cAgentSendingRow(cAgentWidgets &widgets, cAgentMastState &state, IAgentMastHost &host)
        : m_w(widgets), m_s(state), m_host(host)
    {}

    // The FAX data sheet of the ticked rows, B_Temp/export.xlsx: true (nothing written) when the layout of the
    // sheet kind has no items. Errors reach the caller.
    bool ExportFaxSheet();
    // The FAX road: the ticked properties into the FAX sheet of the tab's template workbook, the send dates
    // stamped, the lists refreshed and unticked. A sheet that cannot be made shows the error box and ends the road
    // with nothing stamped and the ticks kept.
    void pbFax_Click();
    void refreshBukkenAfterSending(const std::function<void(const TvError &)> &onError);
    // Ticked properties no longer stored are told under title and unticked; true when there was one.
    bool untickDeletedRows(cGridView *g, const QString &title, const std::function<void(const TvError &)> &onError);
    void openFaxFile(const QString &path);
    // Opens a finished FAX sheet in the desktop's program for it; when none takes it, tells where the sheet is, so
    // it can be opened or sent by hand.
    static void OpenFaxSheetWithShell(const QString &path);
    // The FAX document of the Office way from the Word template at templatePath, B_Temp/<PC>_FAX.docx: the
    // bookmarks of the tab and the data sheet's rows; held until the road hands it to the desktop. Errors reach
    // the caller.
    void MakeFaxDocument(const QString &templatePath);
    // The FAX sheet from the template workbook at templatePath for the ticked rows (from 1) of list; errors reach
    // the caller.
    void MakeFaxReport(cGridView *list, const QList<int> &tickedRows, const QString &templatePath);
    // Mode 1 メール送信日, 2 FAX送信日: today on the shown broker, or on tab 1 of a window opened for every broker on
    // the brokers marked in the broker list. Errors reach the caller with nothing stamped.
    void StampSendDate(int mode);
    void DeleteDrawingTempDocs();
    // The drawing and 原紙 prints of the ticked rows.
    void pbZumen_Click();
    void pbStencilPrint_Click();
    void requeryAfterPrint(bool untick);
    void PrintDrawings();
    void PrintOriginals();
    // Where a mail of the current tab goes, and the program's services it asks.
    cAgentMailRoute mailRoute() const;
    QList<qint32> CollectMailBukken() const;
    // The property mail: the ticked properties of the current list to the tab's brokers as one mail handed to the
    // mail program; the mail send dates stamped and the lists refreshed only when the mail program took it.
    void pbMailSend_Click();
    // Each true when the mail was not handed over (its message shown).
    bool SendTextMail(const QList<qint32> &numbers);
    bool SendHtmlMail(const QList<qint32> &numbers);
    bool SendStencilMail(const QStringList &attachments);
    bool SendAgentMail(const QString &subject, const QString &body, int bodyType, bool attach,
                       const QStringList &attachments);
    void hideOptionFrames();
    void toggleFrame(QWidget *frame, QWidget *other, QWidget *under);
    void pbMailSet_Click();
    void pbFaxReportSet_Click();
    void optGyoMail_Click(int index);
    // The mail, FAX and print controls.
    void pbMailGyousya_Click(int index);
    void SendMailToBroker(int index);
    bool ComposeBrokerMail();
    void pbKouza_Click();
    void pbFaxSet_Click();
    // The broker's documents: the button's look from the file count, and the document manager.
    void UpdateDocumentButton();
    void SetDocumentMailTarget();
    void pbDocument_Click();
    void pbBukkenSrch_Click();

private:
    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
};
