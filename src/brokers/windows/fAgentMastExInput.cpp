/*
 * Handles typing and Enter in the broker record's fields, and fills the record from a broker
 * number or a phone match. Enter goes through fieldEnter, which either starts a lookup or moves
 * the focus on. Focus changes go through fieldFocused, which keeps the section ribbon in step
 * unless m_focusLock is set. The number box and the phone list end alike: the record is shown, the
 * edit mode applied, the stored number locked and rerunList called. Database work runs inside
 * Err::Catch, so a TvError ends in showListError and the window stays usable.
 */
#include "brokers/windows/fAgentMastEx.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentInput.h"
#include "brokers/cAgentSave.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/AgentNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/WindowIds.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "outside/cShellExecute.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/mWin32ApiWidgets.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// Field input

void fAgentMastEx::fieldEnter(QWidget *field)
{
    // The control's object name decides what Enter does. The number box and the postal boxes start
    // their lookups, and other fields pass the focus along the tab order.
    const QString name = field->objectName();
    if (name == C::txtGyosyaNo) {
        txtGyosyaNo_Enter();
    } else if (const int postal = C::txtYubin.IndexOf(name); postal >= 0) {
        pbYubinSrch_Click(postal);
    } else if (name == C::txtMemo && !box(C::txtYubin(1))->isEnabled()) {
        // With the second postal box disabled, Enter in the memo goes back to the broker name, so
        // the focus does not follow the tab order out of the memo.
        box(C::txtGyosyaName)->setFocus();
    } else {
        m_tabOrder->NextSetFocus(field);
    }
}

// Selects the ribbon of the section the focused field belongs to. The event filter calls it for
// each line edit that gains focus, so it also runs when code moves the focus; m_focusLock holds
// the name and second postal branches back in that case.
void fAgentMastEx::fieldFocused(QWidget *field)
{
    const QString name = field->objectName();
    if (name == C::txtGyosyaNo) {
        hideTelList(false);
        hideOptionFrames();
        m_rbnSelect[0]->SetValue(true);
    } else if (name == C::txtGyosyaName && !m_focusLock) {
        m_rbnSelect[0]->SetValue(true);
    } else if (name == C::txtYubin(1) && field->isEnabled() && !m_focusLock) {
        m_rbnSelect[1]->SetValue(true);
    }
}

// The reading follows the name as it is typed: an input-method commit adds the reading of what it committed,
// a plain key (the input method off) the character itself.
bool fAgentMastEx::readingKey(QEvent *event)
{
    // Each path returns false, so the name box still handles the event itself; this method only
    // keeps the reading box in step.
    QLineEdit *name = box(C::txtGyosyaName);
    QLineEdit *reading = box(C::txtFurigana);
    if (event->type() == QEvent::InputMethod) {
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            QMetaObject::invokeMethod(
                this,
                [name, reading] {
                    // Queued, so the reading is fetched after the name box has taken the committed
                    // text. A reading box hidden by then is left alone.
                    if (!reading->isHidden())
                        reading->insert(mWin32Api::GetImeReadingString(name));
                },
                Qt::QueuedConnection);
        return false;
    }
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = ke->key();
    const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (event->type() == QEvent::KeyRelease) {
        // At release the erase has already taken effect, at press it has not. With "A" in the
        // name, Backspace finds "A" at the press and changes nothing, then finds an empty name at
        // the release and clears the reading.
        if (erase && name->text().isEmpty())
            reading->clear();
        return false;
    }
    if (erase) {
        if (name->text().isEmpty())
            reading->clear();
        return false;
    }
    const QString typed = ke->text();
    // Keys without printable text, such as arrows, and Ctrl shortcuts add nothing to the reading.
    if (typed.isEmpty() || !typed.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier))
        return false;
    if (name->text().size() >= 127)
        return false; // the name refuses it
    reading->setText(reading->text() + typed);
    return false;
}

// Checks the typed number, looks up the broker's kind, switches to the tab for that kind and opens
// the record for editing. An empty or non-numeric entry keeps its text; zero or an unknown number
// is cleared. Each refusal returns the focus to the box.
void fAgentMastEx::txtGyosyaNo_Enter()
{
    QLineEdit *no = box(C::txtGyosyaNo);
    const QString title = QStringLiteral("業者情報読込み");
    auto refuse = [&](const QString &message, bool empty) {
        Prompt::MsgBox(message, Mb::OKOnly | Mb::Critical, title);
        if (empty)
            no->clear();
        no->setFocus();
    };
    qint32 n = 0;
    const cAgentInput::NumberEntry entry = cAgentInput::CheckNumberEntry(no->text(), &n);
    switch (entry) {
    case cAgentInput::NumberEntry::Empty:
        return refuse(QStringLiteral("業者番号を入力してください！！"), false);
    case cAgentInput::NumberEntry::NotNumber:
        return refuse(QStringLiteral("業者番号を入力する際は、数値で入力してください"), false);
    case cAgentInput::NumberEntry::Zero:
        return refuse(QStringLiteral("業者番号が違います！！"), true);
    default:
        break;
    }
    bool failed = false;
    // Yields 0 for "no such broker" and 1 or more for a stored one. An entry that is not to be
    // looked up gives 0 without opening the database.
    const auto stored = [&]() -> int {
        if (entry != cAgentInput::NumberEntry::Look)
            return 0;
        int kind = 0;
        failed = !Err::Catch(
            [&] {
                cDatabase db;
                mShellTv::OpenMainDatabase(db);
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"), {n});
                // A stored row whose kind is null or 0 is raised to 1, because 0 already means
                // that the row was not found.
                kind = rs.Eof() ? 0 : qMax(1, rs.Value(QStringLiteral("業者種別")).toInt());
            },
            [this](const TvError &e) { showListError(e); });
        return kind;
    }();
    // The error has been shown by now; going on would add a "wrong number" message for a broker
    // that may well exist.
    if (failed)
        return;
    if (stored == 0) {
        refuse(QStringLiteral("業者番号が違います！！"), true);
    } else {
        const int tab = cAgentInput::TabForKind(stored, m_gyosyaTab);
        if (tab != m_gyosyaTab)
            m_tabs->setCurrentIndex(tab);
        no->setText(QString::number(n));
        // If the ribbon is already on, its handler is called directly, so the input mode is
        // applied again for the newly loaded broker.
        if (m_rbnInpMode[1]->Value())
            RbnInpMode_Click(1, true);
        else
            m_rbnInpMode[1]->SetValue(true);
        m_editMode = 2;
        showGyosyaRecord(n);
        lockStoredGyosyaNo();
        rerunList();
        setStatus(0, SysLib::GetBrokerCountText());
        setStatus(1, ShowSendHistory(QString::number(n)));
        // Tab 1 has no property count. Tab 2 asks for the count with 4, tab 0 with 1.
        m_lblGBukken->setText(m_gyosyaTab == 1 ? QString()
                                               : SysLib::GetBrokerPropertyCountText(n, m_gyosyaTab == 2 ? 4 : 1));
    }
    // Reached after a refused unknown number as well as after a successful load.
    rerunList();
    if (m_telList->isVisible())
        hideTelList(true);
}

void fAgentMastEx::pbYubinSrch_Click(int index)
{
    // Held until the focus is back in the postal box. Otherwise fieldFocused would switch the
    // section ribbon while the lookup moves the focus around.
    m_focusLock = true;
    hideOptionFrames();
    QLineEdit *postal = box(C::txtYubin(index));
    QLineEdit *name = box(C::txtGyosyaName);
    // The name box's input-method hints are saved here and put back after the search, whether or
    // not it failed.
    const Qt::InputMethodHints hints = name->inputMethodHints();
    Err::Catch(
        [&] {
            SysLib::PostalCodeSearch(this, postal, box(C::txtAddress(index)), m_w.value(C::pbYubinSrch(index)), 50, 203,
                                     false, 1, false);
        },
        [this](const TvError &e) { showListError(e); });
    name->setInputMethodHints(hints);
    postal->setFocus();
    m_focusLock = false;
}

void fAgentMastEx::pbWeb_Click()
{
    const QString url = cAgentInput::WebAddress(box(C::txtURL)->text());
    if (url.isEmpty())
        return;
    const cAgentNeighbours &n = AgentNeighbours();
    // An opener supplied through AgentNeighbours takes the place of the shell call.
    if (n.OpenWebAddress) {
        n.OpenWebAddress(url);
        return;
    }
    cShellExecute shell;
    (void)shell.Execute(m_handle, 2, url);
}

void fAgentMastEx::hideTelList(bool empty)
{
    // One row is the header alone, so the old matches are dropped; with false they stay in the
    // hidden list.
    if (empty)
        m_telList->SetRows(1);
    m_telList->hide();
}

void fAgentMastEx::txtTel_Change(int index)
{
    // A change signal can arrive before the list exists.
    if (!m_telList)
        return;
    // Matches are offered only while numberText() is empty and the edit mode is 2; otherwise an
    // open list is closed.
    if (!numberText().isEmpty() || m_editMode != 2) {
        hideTelList(false);
        return;
    }
    QLineEdit *field = box(C::txtTel(index));
    // Placed only when it is about to open: the left edge follows the first phone box, the top the
    // lower edge of the box being typed in. An open list stays where it is.
    if (!m_telList->isVisible()) {
        QWidget *pane = m_telList->parentWidget();
        const QPoint under = field->mapTo(pane, QPoint(0, field->height()));
        const QPoint left = box(C::txtTel(0))->mapTo(pane, QPoint(0, 0));
        m_telList->move(left.x(), under.y());
        m_telList->raise();
    }
    ShowTelMatches(field->text());
}

void fAgentMastEx::ShowTelMatches(const QString &text)
{
    if (text.isEmpty())
        return;
    QList<cAgentInput::TelMatch> rows;
    if (!Err::Catch([&] { rows = cAgentInput::TelMatches(text, m_gyosyaTab); },
                    [this](const TvError &e) {
                        hideTelList(false);
                        showListError(e);
                    }))
        return;
    // Row 0 is the header, so 3 matches make 4 rows, and no match still shows the header alone.
    m_telList->SetRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const cAgentInput::TelMatch &m = rows[r];
        // Column 1 must stay the broker number, since VsGyosyaTelList_DblClick reads it back from
        // there.
        const QString cells[5] = {m.no, m.kind, m.name, m.tel, m.email};
        for (int c = 0; c < 5; ++c)
            m_telList->SetTextMatrix(r + 1, c + 1, cells[c]);
    }
    m_telList->show();
}

void fAgentMastEx::VsGyosyaTelList_DblClick()
{
    const int row = m_telList->Row();
    if (row < 1 || row >= m_telList->Rows())
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_telList->TextMatrix(row, 1), &ok);
    if (!ok)
        return;
    QLineEdit *no = box(C::txtGyosyaNo);
    no->setText(QString::number(n));
    cAgentRecord rec;
    // Serves as the check that the broker still exists; the record is then shown by number, not
    // from rec.
    if (readOneBroker(n, rec)) {
        showGyosyaRecord(n);
        if (m_editMode == 2) {
            RbnInpMode_Click(1, true);
            lockStoredGyosyaNo();
            // FindAgentRow makes the broker's row current, and the click from code then selects
            // that current row. The two calls depend on this order.
            if (FindAgentRow(QString::number(n)))
                VSFlexGrid1_Click(true);
        }
    } else {
        Prompt::MsgBox(QStringLiteral("業者Noが見つかりませんでした！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者情報読み込み"));
        no->clear();
        m_telList->setFocus();
    }
    rerunList();
}
