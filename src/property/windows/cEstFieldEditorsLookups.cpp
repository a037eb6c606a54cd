// The property field editors (cEstFieldEditors), look-ups group: the suggestion lists, name readings and postal codes.
#include "property/windows/cEstFieldEditors.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "property/EstControls.h"
#include "property/EstFieldRules.h"
#include "property/cEstSettings.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "ui/ByteLimit.h"
#include "ui/EstNameReading.h"
#include "ui/SysLibForms.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cSuggestionFill.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace R = EstFieldRules;

// ---------------------------------------------------------------------------------------------------------------
// Suggestion lists of 物件名 and 住所1

namespace {
// Every name other than txtBukken maps to the address list, so only the two suggestion boxes may
// be passed in.
QString ListOf(const QString &box)
{
    return box == EstCtl::txtBukken ? EstCtl::lvwBukken : EstCtl::lvwAddress;
}
} // namespace

void cEstFieldEditors::installAutoComplete()
{
    cEstWidgets &w = m_w;
    for (const QString &name : {QString(EstCtl::txtBukken), QString(EstCtl::txtAddress1)}) {
        auto *box = w.As<QLineEdit>(name);
        auto *list = w.As<QTreeWidget>(ListOf(name));
        if (!box || !list)
            continue;
        // Both filters feed listKey, which handles the keys and the focus changes between a box
        // and its list.
        box->installEventFilter(this);
        list->installEventFilter(this);
        // textChanged also fires when the program sets the text; the lock flags checked in suggest
        // keep such changes from opening the list.
        connect(box, &QLineEdit::textChanged, this, [this, name] { suggest(name, false); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, name] { takeRow(ListOf(name)); });
    }
}

// Fills a suggestion list page by page and reports through offer whether nothing matched. Returns
// false when the first page was not completed within budgetMs; offer is not called then, and the
// caller has to try again.
bool cEstFieldEditors::fillList(const QString &listName, const QString &column, const QString &text,
                                std::function<void(bool none)> offer, int budgetMs)
{
    // A missing list counts as a finished search without matches, so the caller does not schedule
    // another try.
    auto *list = m_w.As<QTreeWidget>(listName);
    if (!list) {
        offer(true);
        return true;
    }
    // This is a reference into the map, so the object created below is stored there and reused by
    // the next search in the same list.
    cSuggestionFill *&fill = m_fills[listName];
    if (!fill)
        fill = new cSuggestionFill(list);
    // The fill for the text before ends here, even where this one stops short.
    fill->Stop();
    // The first rows now, the rest while the window waits for input.
    SuggestionPages::Cursor cursor;
    // The cursor is moved on by this read and then handed to Fill, so later pages continue after
    // the first one.
    const R::Suggestions found = R::ReadSuggestionPage(column, text, cursor, SuggestionPages::kFirstPage, budgetMs);
    if (!found.complete)
        return false;
    SuggestionPages::Page first;
    first.rows = found.rows;
    first.any = !found.none;
    // The page reader runs after this method has returned, which is why it holds column and text
    // by value.
    fill->Fill(
        first, cursor,
        [column, text](SuggestionPages::Cursor &c, int limit) {
            const R::Suggestions s = R::ReadSuggestionPage(column, text, c, limit);
            SuggestionPages::Page page;
            page.rows = s.rows;
            page.any = !s.none;
            return page;
        },
        std::move(offer));
    return true;
}

// The whole list read at once; true when nothing matched.
bool cEstFieldEditors::fillNow(const QString &listName, const QString &column, const QString &text)
{
    // Starts as true, so the answer is "nothing matched" unless the callback says otherwise. The
    // flag is shared because the fill may keep the callback beyond this call, when a reference to
    // a local would dangle.
    const auto none = std::make_shared<bool>(true);
    fillList(listName, column, text, [none](bool n) { *none = n; });
    // Loads the remaining pages now instead of in idle time. The lookup gives null when the list
    // widget is missing; fillList has then already reported no match.
    if (cSuggestionFill *fill = m_fills.value(listName))
        fill->Finish();
    return *none;
}

bool cEstFieldEditors::FillBukkenAutoComplete(const QString &text)
{
    return fillNow(EstCtl::lvwBukken, QStringLiteral("物件名"), text);
}

bool cEstFieldEditors::FillAddressAutoComplete(const QString &text)
{
    return fillNow(EstCtl::lvwAddress, QStringLiteral("住所1"), text);
}

// Three paths lead here: typing (both flags false), the Down key (intoList) and the timer after a
// pause (paused). Typing works within a time budget, and a search that exceeds it is repeated
// through the timer.
void cEstFieldEditors::suggest(const QString &boxName, bool intoList, bool paused)
{
    cEstFormState &f = m_s.form;
    const bool name = boxName == EstCtl::txtBukken;
    // This call replaces a waiting search for the same box; one waiting for the other box is left
    // running.
    if (m_suggestLater && m_suggestBox == boxName)
        m_suggestLater->stop();
    // The locks hold back only typing-style calls, so texts written by takeRow or the postal code
    // search do not open the list, while the Down key still does.
    if (!intoList && !paused && (name ? f.mEventLockBukken : f.mEventLockAddress))
        return;
    if ((name ? m_s.settings.AutoCompleteBukken : m_s.settings.AutoCompleteAddress) == 0)
        return;
    auto *box = m_w.As<QLineEdit>(boxName);
    auto *list = m_w.As<QTreeWidget>(ListOf(boxName));
    if (!box || !list)
        return;
    // A pause only fills the list for the text that was typed, while its box still has the focus.
    if (paused && (!box->hasFocus() || box->text() != m_suggestText))
        return;
    PlaceAutoCompleteList(list, box);
    bool filled = true;
    // Only a search during typing is held to the budget, since it would otherwise block the next
    // keystroke.
    const int budget = intoList || paused ? 0 : R::kSuggestBudgetMs;
    // Captured by value, because the fill can call it after suggest has returned. fillList
    // receives a copy, so it is still usable in the error path below.
    const auto offer = [list, boxName, intoList](bool none) {
        cDropDownEditor::OfferList(list, boxName, none, intoList);
    };
    // After an error the message is shown and the list is treated as having no match. filled is
    // still true then, so the timer does not repeat the failing search.
    if (!Err::Catch(
            [&] {
                filled = fillList(ListOf(boxName), name ? QStringLiteral("物件名") : QStringLiteral("住所1"),
                                  box->text(), offer, budget);
            },
            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); }))
        offer(true);
    if (!filled) {
        // A long sort of the whole table waits until the user stops typing; the old rows would mislead meanwhile.
        list->hide();
        // One timer serves both boxes and is created at first need. Box and text are noted below
        // so that its call can tell whether the user has typed on or left.
        if (!m_suggestLater) {
            m_suggestLater = new QTimer(this);
            m_suggestLater->setSingleShot(true);
            connect(m_suggestLater, &QTimer::timeout, this, [this] { suggest(m_suggestBox, false, true); });
        }
        m_suggestBox = boxName;
        m_suggestText = box->text();
        m_suggestLater->start(R::kSuggestPauseMs);
    }
}

// Puts the current row into the box the list belongs to and returns the focus there. The box name
// is read from the list's Tag property; with no Tag or no current row nothing happens.
void cEstFieldEditors::takeRow(const QString &listName)
{
    auto *list = m_w.As<QTreeWidget>(listName);
    const QString boxName = list ? list->property("Tag").toString() : QString();
    if (boxName.isEmpty() || !list->currentItem())
        return;
    cEstFormState &f = m_s.form;
    const bool name = boxName == EstCtl::txtBukken;
    bool &lock = name ? f.mEventLockBukken : f.mEventLockAddress;
    // Must be set before the first setText, as the change would come back through textChanged to
    // suggest and open the list again. It is released only after the list is hidden.
    lock = true;
    QTreeWidgetItem *row = list->currentItem();
    setText(boxName, row->text(0));
    // Rows of the name list carry the reading in their second column, so name and reading are
    // replaced together.
    if (name)
        setText(EstCtl::txtFuri, row->text(1));
    if (auto *box = m_w.As<QLineEdit>(boxName)) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus(Qt::OtherFocusReason);
    }
    list->hide();
    lock = false;
}

// Handles focus and keys for both suggestion boxes and their lists. True means the key is used up
// here; false lets the widget process the event as usual.
bool cEstFieldEditors::listKey(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    const bool isBox = name == EstCtl::txtBukken || name == EstCtl::txtAddress1;
    const bool isList = name == EstCtl::lvwBukken || name == EstCtl::lvwAddress;
    if (!isBox && !isList)
        return false;
    if (event->type() == QEvent::FocusOut) {
        auto *list = m_w.W(isBox ? ListOf(name) : name);
        // Qt has already switched to the new focus widget when FocusOut arrives. A box that loses
        // the focus to its own list therefore leaves the list open, while a list that loses the
        // focus is hidden.
        QWidget *now = QApplication::focusWidget();
        if (list && (isList || now != list))
            list->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (isBox) {
        // The name box checks the mode and R::NameBoxHandlesKey first; the address box goes
        // straight to the key tests.
        if (name == EstCtl::txtBukken) {
            if (m_s.form.MasterCallType == 2 || !R::NameBoxHandlesKey(key))
                return false;
        }
        if (key == Qt::Key_Down) {
            suggest(name, true);
            return true;
        }
        // Escape closes the list but is not used up, so the box still receives it.
        if (key == Qt::Key_Escape)
            if (QWidget *list = m_w.W(ListOf(name)))
                list->hide();
        return false;
    }
    auto *list = static_cast<QTreeWidget *>(watched);
    const QString boxName = list->property("Tag").toString();
    if (boxName.isEmpty())
        return false;
    auto back = [&] {
        list->hide();
        if (QWidget *box = m_w.W(boxName))
            box->setFocus(Qt::OtherFocusReason);
    };
    // Up on the first row (index 0) or with no current row (index -1) goes back to the box. From
    // index 1 onwards the tree moves the selection itself.
    if (key == Qt::Key_Up && list->indexOfTopLevelItem(list->currentItem()) <= 0) {
        back();
        return true;
    }
    if (key == Qt::Key_Escape) {
        back();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        takeRow(name);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Name reading and postal code

void cEstFieldEditors::installNameAndAddress()
{
    cEstWidgets &w = m_w;
    // The reading sees only what the name's key filter lets through.
    if (auto *name = w.As<QLineEdit>(EstCtl::txtBukken))
        new cNameReading(
            name, [this](const QString &reading) { AppendFurigana(reading); },
            [this] { setText(EstCtl::txtFuri, QString()); }, [this] { return m_s.form.MasterCallType != 2; });
    // Qt asks the filter installed last first. Installing the key filter after cNameReading puts
    // it in front; in the reverse order the reading would also see rejected keys.
    for (EstCtl::Control name : {EstCtl::txtBukken, EstCtl::txtAddress1})
        if (auto *box = w.As<QLineEdit>(name))
            connect(cAsciiKeyFilter::Install(box, AsciiField::SqlText), &cAsciiKeyFilter::EnterPressed, this,
                    &cEstFieldEditors::enterMoves);
    // A pasted text passes no key filter: | ' [ go from these boxes as soon as they arrive.
    for (EstCtl::Control name :
         {EstCtl::txtBukkenCode, EstCtl::txtBukken, EstCtl::txtFuri, EstCtl::txtRoomNo, EstCtl::txtYubin,
          EstCtl::txtAddress1, EstCtl::txtAddress2, EstCtl::txtBusStpNm, EstCtl::txtReinsNo})
        if (auto *box = w.As<QLineEdit>(name))
            connect(box, &QLineEdit::textChanged, this, [this, box] {
                // While the form's events are locked, texts are left exactly as the program writes
                // them.
                if (m_s.form.EventLocked())
                    return;
                QString none;
                mShellTv::StripForbiddenInControl(box, none, 0);
            });
    if (auto *yubin = w.As<QLineEdit>(EstCtl::txtYubin)) {
        yubin->installEventFilter(this);
        // Enter in the postal code box starts the search instead of moving on through enterMoves.
        connect(cAsciiKeyFilter::Install(yubin, AsciiField::PostalCode), &cAsciiKeyFilter::EnterPressed, this, [this] {
            if (m_s.form.MasterCallType == 2)
                return;
            // The text has to be put in its final form first, because pbYubin_Click searches with
            // what the box contains.
            setText(EstCtl::txtYubin, R::PostalLeave(text(EstCtl::txtYubin)));
            pbYubin_Click();
        });
    }
    if (auto *b = w.As<QPushButton>(EstCtl::pbYubin))
        connect(b, &QPushButton::clicked, this, [this] { pbYubin_Click(); });
}

bool cEstFieldEditors::nameKey(QObject *watched, QEvent *event)
{
    // Leaving the box by any route gives the code the same form as Enter does. The event itself is
    // passed on, hence the false below.
    if (watched->objectName() == EstCtl::txtYubin && event->type() == QEvent::FocusOut)
        setText(EstCtl::txtYubin, R::PostalLeave(text(EstCtl::txtYubin)));
    return false;
}

// Adds a piece of reading to txtFuri, limited by the byte limit set on that box; a limit of 0 is
// passed when the box does not exist.
void cEstFieldEditors::AppendFurigana(const QString &reading)
{
    if (reading.isEmpty())
        return;
    auto *furi = m_w.As<QLineEdit>(EstCtl::txtFuri);
    const int limit = furi ? ByteLimit::Get(furi) : 0;
    const QString joined = R::AppendFurigana(text(EstCtl::txtFuri), reading, limit);
    // If the joined text equals the present one, nothing is written and the cursor stays where the
    // user left it.
    if (joined == text(EstCtl::txtFuri))
        return;
    setText(EstCtl::txtFuri, joined);
    if (furi)
        furi->setCursorPosition(int(joined.size()));
}

void cEstFieldEditors::pbYubin_Click()
{
    cEstWidgets &w = m_w;
    auto *yubin = w.As<QLineEdit>(EstCtl::txtYubin);
    auto *address = w.As<QLineEdit>(EstCtl::txtAddress1);
    if (!yubin || !address)
        return;
    cEstFormState &f = m_s.form;
    // Keeps the address list closed while the search and the refresh below write into txtAddress1.
    f.mEventLockAddress = true;
    // A TvError ends in a message and does not leave this method, so the texts are still taken
    // over and the lock is still released.
    Err::Catch(
        [&] {
            SysLib::PostalCodeSearch(&m_host.Window(), yubin, address, w.W(EstCtl::pbYubin), 0, 0, false, 1, false);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // The search wrote the boxes themselves: the form takes their texts.
    f.SetText(EstCtl::txtYubin, yubin->text());
    f.SetText(EstCtl::txtAddress1, address->text());
    m_host.Refresh();
    // Released only after the refresh, which may write the address box once more.
    f.mEventLockAddress = false;
}
