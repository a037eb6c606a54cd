#include "brokers/windows/cAgentFieldInput.h"

#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentWidgets.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFields.h"
#include "brokers/cAgentInput.h"
#include "brokers/cAgentRecord.h"
#include "brokers/cAgentSave.h"
#include "brokers/cAgentStore.h"
#include "contracts/AgentNeighbours.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/SysLib.h"
#include "data/cRecordset.h"
#include "outside/cShellExecute.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/mWin32ApiWidgets.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;

// ---------------------------------------------------------------------------------------------------------------
// Field input

void cAgentFieldInput::fieldEnter(QWidget *field)
{
    const C::Control name = m_w.Of(field);
    if (name == C::txtGyosyaNo) {
        txtGyosyaNo_Enter();
    } else if (const int postal = C::txtYubin.IndexOf(name); postal >= 0 && m_s.openMode != 2) {
        pbYubinSrch_Click(postal);
    } else if (name == C::txtMemo && !m_w.Box(C::txtYubin(1))->isEnabled()) {
        m_w.Box(C::txtGyosyaName)->setFocus();
    } else if (name == C::txtMemo) {
        // The home page's postal box is next, but on the page behind, which no focus can reach: it comes to the
        // front first.
        m_w.Ribbon(C::rbnSelect(1))->SetValue(true);
        m_w.Box(C::txtYubin(1))->setFocus(Qt::TabFocusReason);
    } else {
        // The order brings a field of the page behind to the front as it reaches it.
        m_s.tabOrder->NextSetFocus(field);
    }
}

bool cAgentFieldInput::revealPage(QWidget *field)
{
    QStackedWidget *pages = m_w.Stack(C::stkPages);
    for (int page = 0; page < pages->count(); ++page)
        if (pages->currentIndex() != page && pages->widget(page)->isAncestorOf(field)) {
            // A page whose ribbon is greyed (the home page of a broker kind) is not shown, a button of it neither.
            if (!m_w.Ribbon(C::rbnSelect(page))->isEnabled())
                return false;
            m_w.Ribbon(C::rbnSelect(page))->SetValue(true);
            return true;
        }
    return false;
}

QList<QWidget *> cAgentFieldInput::order() const
{
    QList<QWidget *> out;
    const auto add = [&](std::initializer_list<C::Control> controls) {
        for (const C::Control c : controls)
            out << m_w.W(c);
    };
    // The command bar.
    add({C::pbComd(2), C::pbComd(0), C::pbPrint, C::pbClose});
    // The list pane: the size buttons and their lock, the List and MAIL tabs, the broker list's commands and list,
    // the mail list.
    add({C::pbSizeButton(0), C::pbSizeButton(1), C::pbSizeButton(2), C::rbnSizeLock});
    out << m_w.ViewTabs()->tabBar();
    add({C::RbnAllGyousya, C::pbComd(3), C::pbReset, C::pbInitialize, C::VSFlexGrid1, C::VsMailList});
    // The record pane: the kind tabs, the input modes and the pages, the kinds and their revert, then the fields in
    // Enter's order with the buttons beside them, the phone matches under the phone and the send dates under the
    // memo.
    add({C::tabGyosya, C::RbnInpMode(0), C::RbnInpMode(1), C::rbnSelect(0), C::rbnSelect(1)});
    add({C::chkSyubetu(0), C::chkSyubetu(1), C::chkSyubetu(2), C::pbReturn});
    for (const cAgentFields::Field &f : cAgentFields::TypedFields()) {
        out << m_w.W(f.control);
        if (f.control == C::txtURL)
            add({C::pbWeb});
        else if (const int postal = C::txtYubin.IndexOf(f.control); postal >= 0)
            add({C::pbYubinSrch(postal)});
        else if (f.control == C::txtTel(0))
            add({C::VsGyosyaTelList});
        else if (f.control == C::txtMemo)
            add({C::txtMailDate, C::txtFaxDate});
    }
    // The sending row, each option frame after its arrow, and the property list of the kind.
    add({C::rbnChange(0), C::rbnChange(1), C::rbnChange(2), C::RbnAllSend, C::chkZisya, C::ChkEasy});
    add({C::pbBukkenSrch, C::pbDocument, C::pbZumen, C::pbStencilPrint, C::pbMailGyousya(0), C::pbMailGyousya(1),
         C::pbKouza, C::pbMailSend, C::pbMailSet});
    add({C::cmbMailType, C::optGyoMail(0), C::optGyoMail(1), C::optGyoMail(2), C::pbFax, C::pbFaxReportSet});
    add({C::chkFaxColor, C::chkStencilPrint, C::pbFaxSet});
    add({C::VSFlexGrid2(0), C::VSFlexGrid2(1), C::VSFlexGrid2(2)});
    return out;
}

bool cAgentFieldInput::enterStop(const QWidget *stop) const
{
    const C::Control name = m_w.Of(stop);
    if (C::chkSyubetu.Holds(name))
        return true;
    for (const cAgentFields::Field &f : cAgentFields::TypedFields())
        if (f.control == name)
            return true;
    return false;
}

bool cAgentFieldInput::optionFrameStop(const QWidget *stop) const
{
    const QWidget *frame = stop ? stop->parentWidget() : nullptr;
    return frame && (frame == m_w.W(C::ssfMail) || frame == m_w.W(C::ssfFax));
}

namespace {
// Whether Tab stops on the control: one that takes the focus where the user sees it; a group of options once, on
// its chosen option; a tab row only where there is another tab to choose.
bool TakesTab(QWidget *w)
{
    if (!w || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (auto *option = qobject_cast<QRadioButton *>(w); option && !option->isChecked())
        return false;
    if (auto *bar = qobject_cast<QTabBar *>(w)) {
        int choices = 0;
        for (int i = 0; i < bar->count(); ++i)
            choices += bar->isTabVisible(i) && bar->isTabEnabled(i) ? 1 : 0;
        return choices > 1;
    }
    return true;
}
} // namespace

bool cAgentFieldInput::moveFocus(QWidget *from, bool forward)
{
    const QList<QWidget *> fields = order();
    const int at = int(fields.indexOf(from));
    const int count = int(fields.size());
    if (at < 0)
        return false;
    // Tab goes round every stop that takes the focus, from wherever it starts, where Enter's order wraps once.
    for (int step = 1; step < count; ++step) {
        QWidget *next = fields[((at + (forward ? step : -step)) % count + count) % count];
        if (!TakesTab(next))
            continue;
        if (!next->isVisible() && !(revealPage(next) && next->isVisible()))
            continue;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return true;
}

void cAgentFieldInput::fieldFocused(QWidget *field)
{
    const C::Control name = m_w.Of(field);
    if (name == C::txtGyosyaNo) {
        hideTelList(false);
        m_host.hideOptionFrames();
        m_w.Ribbon(C::rbnSelect(0))->SetValue(true);
    } else if (name == C::txtGyosyaName && !m_s.focusLock) {
        m_w.Ribbon(C::rbnSelect(0))->SetValue(true);
    } else if (name == C::txtYubin(1) && field->isEnabled() && !m_s.focusLock) {
        m_w.Ribbon(C::rbnSelect(1))->SetValue(true);
    }
}

// The reading follows the name as it is typed: an input-method commit adds the reading of what it committed,
// a plain key (the input method off) the character itself.
bool cAgentFieldInput::readingKey(QEvent *event)
{
    QLineEdit *name = m_w.Box(C::txtGyosyaName);
    QLineEdit *reading = m_w.Box(C::txtFurigana);
    if (event->type() == QEvent::InputMethod) {
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            QMetaObject::invokeMethod(
                &m_host.Window(),
                [name, reading] {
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
    if (typed.isEmpty() || !typed.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier))
        return false;
    if (name->text().size() >= 127)
        return false; // the name refuses it
    reading->setText(reading->text() + typed);
    return false;
}

void cAgentFieldInput::txtGyosyaNo_Enter()
{
    QLineEdit *no = m_w.Box(C::txtGyosyaNo);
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
    const auto stored = [&]() -> std::optional<int> {
        if (entry != cAgentInput::NumberEntry::Look)
            return std::nullopt;
        std::optional<int> kind;
        failed = !Err::Catch(
            [&] {
                if (const std::optional<QVariant> stored = cAgentStore::StoredKind(n))
                    kind = cAgentStore::KindNumber(*stored);
            },
            [this](const TvError &e) { m_host.showListError(e); });
        return kind;
    }();
    if (failed)
        return;
    if (!stored) {
        refuse(QStringLiteral("業者番号が違います！！"), true);
    } else {
        // A kind outside 1-7 (an import leaves 0) keeps the tab, and the record shows the tab's box alone.
        const int tab = cAgentInput::TabForKind(*stored, m_s.gyosyaTab);
        if (tab != m_s.gyosyaTab)
            m_w.Tabs()->setCurrentIndex(tab);
        no->setText(QString::number(n));
        if (m_w.Ribbon(C::RbnInpMode(1))->Value())
            m_host.RbnInpMode_Click(1, true);
        else
            m_w.Ribbon(C::RbnInpMode(1))->SetValue(true);
        m_s.editMode = 2;
        m_host.showGyosyaRecord(n);
        m_host.lockStoredGyosyaNo();
        m_host.rerunList();
        m_w.SetStatus(0, SysLib::GetBrokerCountText());
        m_w.SetStatus(1, cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(QString::number(n))));
        m_w.Label(C::lblGBukken)
            ->setText(m_s.gyosyaTab == 1 ? QString()
                                         : SysLib::GetBrokerPropertyCountText(n, m_s.gyosyaTab == 2 ? 4 : 1));
    }
    m_host.rerunList();
    if (m_w.TelList()->isVisible())
        hideTelList(true);
}

void cAgentFieldInput::pbYubinSrch_Click(int index)
{
    m_s.focusLock = true;
    m_host.hideOptionFrames();
    QLineEdit *postal = m_w.Box(C::txtYubin(index));
    QLineEdit *name = m_w.Box(C::txtGyosyaName);
    const Qt::InputMethodHints hints = name->inputMethodHints();
    // The postal list holds the seven digits alone: a typed "152-0002" is looked up as 1520002, and stays as typed
    // when nothing is picked.
    const QString typed = postal->text();
    const QString digits = QString(typed).remove(u'-');
    postal->setText(digits);
    Err::Catch(
        [&] {
            SysLib::PostalCodeSearch(&m_host.Window(), postal, m_w.Box(C::txtAddress(index)),
                                     m_w.W(C::pbYubinSrch(index)), 50, 203, false, 1, false);
        },
        [this](const TvError &e) { m_host.showListError(e); });
    if (postal->text() == digits)
        postal->setText(typed);
    name->setInputMethodHints(hints);
    postal->setFocus();
    m_s.focusLock = false;
}

void cAgentFieldInput::pbWeb_Click()
{
    const QString url = cAgentInput::WebAddress(m_w.Box(C::txtURL)->text());
    if (url.isEmpty())
        return;
    const cAgentNeighbours &n = AgentNeighbours();
    if (n.OpenWebAddress) {
        n.OpenWebAddress(url);
        return;
    }
    cShellExecute shell;
    (void)shell.Execute(m_s.handle, 2, url);
}

void cAgentFieldInput::hideTelList(bool empty)
{
    if (empty)
        m_w.TelList()->SetRows(1);
    m_w.TelList()->hide();
}

void cAgentFieldInput::txtTel_Change(int index)
{
    if (!m_w.TelList())
        return;
    if (!m_w.NumberText().isEmpty() || m_s.editMode != 2) {
        hideTelList(false);
        return;
    }
    QLineEdit *field = m_w.Box(C::txtTel(index));
    if (!m_w.TelList()->isVisible()) {
        QWidget *pane = m_w.TelList()->parentWidget();
        const QPoint under = field->mapTo(pane, QPoint(0, field->height()));
        const QPoint left = m_w.Box(C::txtTel(0))->mapTo(pane, QPoint(0, 0));
        m_w.TelList()->move(left.x(), under.y());
        m_w.TelList()->raise();
    }
    ShowTelMatches(field->text());
}

void cAgentFieldInput::ShowTelMatches(const QString &text)
{
    if (text.isEmpty())
        return;
    QList<cAgentInput::TelMatch> rows;
    if (!Err::Catch([&] { rows = cAgentInput::TelMatches(text, m_s.gyosyaTab); },
                    [this](const TvError &e) {
                        hideTelList(false);
                        m_host.showListError(e);
                    }))
        return;
    m_w.TelList()->SetRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const cAgentInput::TelMatch &m = rows[r];
        const QString cells[5] = {m.no, m.kind, m.name, m.tel, m.email};
        for (int c = 0; c < 5; ++c)
            m_w.TelList()->SetTextMatrix(r + 1, c + 1, cells[c]);
    }
    m_w.TelList()->show();
}

void cAgentFieldInput::VsGyosyaTelList_DblClick()
{
    const int row = m_w.TelList()->Row();
    if (row < 1 || row >= m_w.TelList()->Rows())
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_w.TelList()->TextMatrix(row, 1), &ok);
    if (!ok)
        return;
    QLineEdit *no = m_w.Box(C::txtGyosyaNo);
    no->setText(QString::number(n));
    cAgentRecord rec;
    if (m_host.readOneBroker(n, rec)) {
        m_host.showGyosyaRecord(n);
        if (m_s.editMode == 2) {
            m_host.RbnInpMode_Click(1, true);
            m_host.lockStoredGyosyaNo();
            if (m_host.FindAgentRow(QString::number(n)))
                m_host.VSFlexGrid1_Click(true);
        }
    } else {
        Prompt::MsgBox(QStringLiteral("業者Noが見つかりませんでした！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者情報読み込み"));
        no->clear();
        m_w.TelList()->setFocus();
    }
    m_host.rerunList();
}
