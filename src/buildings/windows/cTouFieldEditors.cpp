/*
 * Lends the plain boxes of the building record richer editors while the user is in them: one
 * shared drop-down for the coded boxes, a combo for each kind of transport box, floating
 * suggestion lists and pop-out text editors. The constructor wires them and sets this object as
 * event filter; eventFilter then puts an editor over a box as the focus enters and hands its value
 * back on a real leave. The "Tag" property ties a combo or list to the box it serves, and on line
 * and station boxes it holds a table position + 1. The flags m_refused, m_handing and the suppress
 * trio keep changes made by code from being taken for the user's.
 */
#include "buildings/windows/cTouFieldEditors.h"

#include "buildings/TouControls.h"
#include "buildings/TouDropDown.h"
#include "buildings/TouInputs.h"
#include "buildings/windows/cTouMastState.h"
#include "buildings/windows/cTouWidgets.h"
#include "contracts/EstNeighbours.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"
#include "property/EstFieldRules.h"
#include "ui/ByteLimit.h"
#include "ui/EstDropChoices.h"
#include "ui/EstNameReading.h"
#include "ui/SysLibForms.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cDropDownEditor.h"
#include "ui/cOFTextHelper.h"
#include "ui/cRibbon.h"
#include "ui/cSuggestionFill.h"
#include "ui/cTabOrder.h"
#include "ui/mImm32API.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace R = EstFieldRules;

namespace {
using namespace TouCtl;
constexpr TouCtl::Control kDrop = cmbDropDown;
const QString kTikuY = txtTikuY;
const QString kTikuM = txtTikuM;
const QString kBukkenName = txtBukkenName;
constexpr TouCtl::Control kFuri = txtFuri;
constexpr int kListHeight = 120; // pixels
constexpr int kListExtra = 20;   // pixels wider than the box

bool IsEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A leaving that is none: the combo's own list, another window, a menu.
bool IsRealLeave(const QFocusEvent *fe)
{
    return fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason &&
           fe->reason() != Qt::MenuBarFocusReason;
}

// Narrower than TouKit::Paint: the Window role and the background filling stay as they are.
void Paint(QWidget *w, const QColor &back, const QColor &text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

// The transport boxes and the combo each is served by.
struct Served
{
    TouCtl::ControlArray boxes;
    TouCtl::Control combo;
};
constexpr Served kTransport[] = {
    {txtTrain, cobTrain}, {txtStation, cobStation}, {txtBus, cobBus}, {txtWalk, cobWalk}, {txtCar, cobCar}};

std::optional<TouCtl::Control> ComboOf(const QString &box)
{
    const std::optional<TouCtl::Control> c = TouCtl::Control::Find(box);
    if (!c)
        return std::nullopt;
    for (const Served &s : kTransport)
        if (s.boxes.Holds(*c))
            return s.combo;
    // This box stands outside the five arrays but shares the walk combo and its list of numbers.
    if (*c == txtBusStpTm)
        return cobWalk;
    return std::nullopt;
}

// Gives nullptr for a box without suggestions, which is how boxKey knows to let that box's events
// pass.
const TouInputs::SuggestionList *SuggestionOfBox(const QString &box)
{
    for (const TouInputs::SuggestionList &s : TouInputs::SuggestionLists())
        if (s.box == box)
            return &s;
    return nullptr;
}

const TouInputs::SuggestionList *SuggestionOfList(const QString &list)
{
    for (const TouInputs::SuggestionList &s : TouInputs::SuggestionLists())
        if (s.list == list)
            return &s;
    return nullptr;
}

// The list buttons: title, 切替フラグ (the 種目 list adds the kind).
struct Custom
{
    const char16_t *title;
    int mode;
};
// The order is the button index of pbCustom_Click, so a new row also needs the range check there
// widened.
constexpr Custom kCustom[] = {
    {u"種目設定", 6}, {u"施設・バス停名種別設定", 12}, {u"建物構造設定", 18}, {u"土地権利設定", 30}};
} // namespace

cTouFieldEditors::cTouFieldEditors(cTouWidgets &widgets, cTouMastState &state, ITouMastHost &host)
    : m_w(widgets), m_s(state), m_host(host)
{
    // Has to come before installDropDown, which builds the shared editor on m_drop and gives up
    // when it is null.
    m_drop = m_w.As<QComboBox>(kDrop);
    installDropDown();
    installTransport();
    installSuggestions();
    installPopOuts();
    installPostalAndLabels();
}

// m_ofText owns its cOFTextHelper, and deleting that needs the full type, which is included here.
cTouFieldEditors::~cTouFieldEditors() = default;

// For filling the record from code: while locked, text changes neither open a suggestion list nor
// strip characters in suggest. The flags are plain switches, not counters, and takeEntry and
// pbYubin_Click end by setting theirs to false. Needs installPopOuts to have run, as m_ofText is
// created there.
void cTouFieldEditors::LockFieldEvents(bool locked)
{
    m_suppressKanri = m_suppressBukken = m_suppressAddress = locked;
    m_ofText->SetEventLock(locked);
}

// ---------------------------------------------------------------------------------------------------------------
// The shared drop-down of the coded boxes

void cTouFieldEditors::installDropDown()
{
    // The boxes are watched for the focus coming in; that is when eventFilter lays the shared
    // editor over them.
    for (const QString &name : TouDropDown::Boxes())
        if (QWidget *box = m_w.W(name))
            box->installEventFilter(this);
    if (!m_drop)
        return;
    // The tab order and the boxes are handed over as functions, so they are looked up when the
    // editor asks for them and not at installation.
    m_dropEditor = new cDropDownEditor(
        m_drop, [this]() -> cTabOrder & { return *m_s.tabOrder; },
        [this](const QString &name) { return m_w.As<QLineEdit>(name); },
        [](cAsciiCode &a, const QString &box) {
            // One combo serves boxes with different rules, so the accepted characters and the
            // upper case are set from the box being served.
            const TouDropDown::KeyRule rule = TouDropDown::KeyRuleOf(box);
            a.SetPressChar(rule.accept);
            a.SetEnglishCase(rule.upper ? 1 : 0);
        },
        this);
    m_dropEditor->OnEnter([this] { m_dropEditor->Enter(dropCheck()); });
    // Both the combo and its inner line edit are watched, because dropTabKey accepts Tab from
    // either of them.
    m_drop->installEventFilter(this);
    if (QLineEdit *text = m_drop->lineEdit())
        text->installEventFilter(this);
}

bool cTouFieldEditors::dropTabKey(QObject *watched, QEvent *event)
{
    // Tab leaves the editor for the stop after the field it stands for, Shift+Tab for the one before, on Tab's way
    // (a list button beside the field among them): left to Qt, the editor would hand its place back first and the
    // focus would go to the 種目 box.
    if (event->type() != QEvent::KeyPress || !m_drop || !m_dropEditor ||
        (watched != m_drop && watched != m_drop->lineEdit()))
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    // Ctrl and Alt combinations are not field moves and stay with Qt.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Shift+Tab can arrive as Backtab or as Tab with the Shift bit, so both count as going back.
    const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
    if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
        return false;
    // A refused text keeps the focus in the editor. Either way the key is consumed below, or Qt
    // would move the focus a second time.
    if (m_dropEditor->Check(dropCheck()))
        m_s.tabOrder->TabFocus(m_drop, !back);
    else
        m_drop->setFocus(Qt::OtherFocusReason);
    return true;
}

cDropDownEditor::Checker cTouFieldEditors::dropCheck()
{
    // Only kTikuY and kTikuM get a verdict here; nullopt says there is no check for the box.
    return [](const QString &name, const QString &text) -> std::optional<cDropDownEditor::Verdict> {
        if (name != kTikuY && name != kTikuM)
            return std::nullopt;
        cDropDownEditor::Verdict v = EstDropChoices::Of(TouDropDown::Check(name, text));
        // The cut of a picked year entry stays; the rest is as typed.
        if (!v.ok && name == kTikuY)
            v.value = R::YearEntryValue(text);
        return v;
    };
}

void cTouFieldEditors::CodedBox_GotFocus(QLineEdit *box)
{
    // After a refused text the focus is about to return to the editor. Serving the newly entered
    // box now would pull the editor away from the text that still has to be corrected.
    if (!box || m_refused)
        return;
    // Entering this box also turns on rbnSelect(1), just as entering a train box turns on
    // rbnSelect(0) in eventFilter.
    if (box->objectName() == txtKokudo)
        m_w.As<cRibbon>(rbnSelect(1))->SetValue(true);
    ShowDropDownEditor(box);
}

void cTouFieldEditors::ShowDropDownEditor(QLineEdit *box)
{
    if (!box || !m_dropEditor)
        return;
    // The editor stands in for the box: a screen reader names it as the box.
    if (m_drop)
        m_drop->setAccessibleName(box->accessibleName());
    // The choices are worked out anew on each entry with today's year, so a window left open over
    // New Year follows the change.
    m_dropEditor->Serve(box, EstDropChoices::Of(TouDropDown::Choices(box->objectName(), Clock::Today().year())));
}

// The box the shared editor stands for at the moment, or nullptr when there is no editor.
QLineEdit *cTouFieldEditors::GetDropDownTarget() const
{
    return m_dropEditor ? m_dropEditor->Target() : nullptr;
}

// Without an editor there is nothing to refuse, so the answer is true.
bool cTouFieldEditors::cmbDropDown_Validate()
{
    return !m_dropEditor || m_dropEditor->Check(dropCheck());
}

// Writes the editor's text back into its box. Call it after cmbDropDown_Validate has agreed, as
// eventFilter does, because no check is made here. The first function turns the shown text into
// the stored value (a year entry is cut by YearEntryValue, the rest stays as typed), and the
// second puts it into the box.
void cTouFieldEditors::cmbDropDown_LostFocus()
{
    if (!m_dropEditor)
        return;
    m_dropEditor->HandBack(
        [](const QString &box, const QString &text) { return box == kTikuY ? R::YearEntryValue(text) : text; },
        [](QLineEdit *box, const QString &value) { box->setText(value); });
}

void cTouFieldEditors::pbCustom_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    const Custom &c = kCustom[index];
    const QString title = QString::fromUtf16(c.title);
    // The list editor belongs to another module; when none is set, the button does nothing.
    IEstRankMast *editor = EstNeighbours().rankMast;
    if (!editor)
        return;
    // The first list depends on the building's kind: with mSyubetu 2 its mode is 6 + 2 = 8. The
    // other three use their mode unchanged.
    const int mode = index == 0 ? c.mode + m_s.form.mSyubetu : c.mode;
    editor->SubLoad(title, mode, false, index == 0 ? m_w.As<QComboBox>(cmbSyumoku) : nullptr, nullptr);
    // The tables in memory are read again after the first list was edited. A failed reading is
    // passed over quietly, and the host is still told that names may have changed.
    if (index == 0)
        Err::Catch([] { mShellTv::LoadMasterTables(); }, [](const TvError &) {});
    m_host.ListNamesEdited();
}

// ---------------------------------------------------------------------------------------------------------------
// Transport

void cTouFieldEditors::installTransport()
{
    // Three rows of five boxes, watched so that the focus coming in brings the combo over them.
    for (int i = 0; i < 3; ++i)
        for (TouCtl::ControlArray base : {txtTrain, txtStation, txtBus, txtWalk, txtCar})
            if (QWidget *box = m_w.W(base(i)))
                box->installEventFilter(this);
    if (QWidget *box = m_w.W(txtBusStpTm))
        box->installEventFilter(this);
    for (TouCtl::Control name : {cobTrain, cobStation, cobBus, cobWalk, cobCar}) {
        auto *combo = m_w.As<QComboBox>(name);
        if (!combo)
            continue;
        // Lines and stations are picked from a table; the other three combos hold whole numbers
        // that may also be typed.
        const bool pick = name == cobTrain || name == cobStation;
        // A line or a station is chosen from its list only: nothing typed, nothing pasted.
        auto *filter = cAsciiKeyFilter::Install(combo, pick ? AsciiField::PickOnly : AsciiField::WholeNumber);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this, [this](QWidget *field, Qt::KeyboardModifiers mods) {
            // EnterFocus takes its key and shift by the old key-event convention: 13 is Enter and
            // bit 1 is Shift, which reverses the direction.
            short key = 13;
            short shift = (mods & Qt::ShiftModifier) ? 1 : 0;
            m_s.tabOrder->EnterFocus(field, key, shift);
        });
        combo->installEventFilter(this);
        // Fills a number combo with a blank and 0 to 60, 62 entries in all, so the number n stands
        // at index n + 1. A combo that already has more than one entry keeps its own list.
        if (!pick && combo->count() <= 1) {
            combo->clear();
            combo->addItem(QString());
            for (int m = 0; m <= 60; ++m)
                combo->addItem(QString::number(m));
        }
        if (pick)
            connect(combo, &QComboBox::editTextChanged, this, [this, combo](const QString &) {
                QString none;
                mShellTv::StripForbiddenInControl(combo, none, 0);
                // Emptying the text is no pick from the list and sends no activated signal, so the
                // cleared line is reported here. The test follows the stripping, which may itself
                // leave the text empty.
                if (combo->objectName() == cobTrain && combo->currentText().isEmpty())
                    cobTrain_Click(-1);
            });
    }
    if (auto *train = m_w.As<QComboBox>(cobTrain))
        connect(train, &QComboBox::activated, this, [this](int index) { cobTrain_Click(index); });
}

// Loads the station combo for a line, given as its position in gRailLines counted from 0. A
// position out of range, such as -1 for a row without a line, leaves just the blank entry.
void cTouFieldEditors::fillStations(int line)
{
    auto *station = m_w.As<QComboBox>(cobStation);
    if (!station)
        return;
    // Keeps the combo's change signals, and the stripping tied to them, quiet while the list is
    // rebuilt.
    const QSignalBlocker block(station);
    station->clear();
    station->addItem(QString());
    if (line >= 0 && line < gRailLines.size()) {
        const QList<RailStation> &stations = gRailLines.at(line).Stations;
        // Nameless stations are left out, so an entry carries its table position as data. With
        // position 1 nameless, position 2 becomes entry 2 and not 3, yet its data is still 2.
        for (int p = 0; p < stations.size(); ++p)
            if (!stations.at(p).駅名.isEmpty())
                station->addItem(stations.at(p).駅名, p);
    }
    // The first real station is preselected; cobTrain_Click relies on this to fill the station box
    // after a new line is chosen.
    if (station->isEnabled() && station->count() > 1) {
        station->setCurrentIndex(1);
        station->setEditText(station->itemText(1));
    }
}

void cTouFieldEditors::PlaceComboOverBox(QLineEdit *box, QComboBox *combo)
{
    if (!box || !combo)
        return;
    // The combo takes over the box's place in the tab order, so Tab and Enter go on from the same
    // spot.
    m_s.tabOrder->ReplaceTab(box, combo);
    // The combo stands in for the box: a screen reader names it as the box.
    combo->setAccessibleName(box->accessibleName());
    // ComboTarget finds the box again through this name, and cobTrain_Click ignores the combo
    // while it is empty.
    combo->setProperty("Tag", box->objectName());
    cDropDownEditor::PlaceOver(combo, box);
}

// Gives nullptr for a null combo and for one that serves no box.
QLineEdit *cTouFieldEditors::ComboTarget(QComboBox *combo) const
{
    const QString name = combo ? combo->property("Tag").toString() : QString();
    return name.isEmpty() ? nullptr : m_w.As<QLineEdit>(name);
}

void cTouFieldEditors::HandBackCombo(QComboBox *combo)
{
    cDropDownEditor::HandBackCombo(combo, ComboTarget(combo), *m_s.tabOrder, m_handing, m_dropEditor,
                                   [combo](QLineEdit *box, const QString &value, int p) {
                                       // A line's and a station's Tag is its table position + 1, whatever entries
                                       // the list left out.
                                       const QVariant data = p >= 1 ? combo->itemData(p) : QVariant();
                                       // A station entry at index 2 with data 4 gives Tag 5.
                                       // Number entries carry no data, so theirs is the index
                                       // itself: "7" at index 8 gives 8. The blank entry gives 0.
                                       const int tag = data.isValid() ? data.toInt() + 1 : p;
                                       // Set before the text, so that whatever reacts to the text
                                       // change already finds the matching Tag.
                                       box->setProperty("Tag", QString::number(tag));
                                       box->setText(value);
                                   });
}

// Brings the row's station box into line with the line just chosen or emptied. The index is the
// chosen entry, or -1 when only the text is known. Nothing happens while the combo serves no box,
// so changes made outside an edit are ignored.
void cTouFieldEditors::cobTrain_Click(int index)
{
    auto *train = m_w.As<QComboBox>(cobTrain);
    if (!train || train->property("Tag").toString().isEmpty())
        return;
    QLineEdit *box = ComboTarget(train);
    // The tenth character of the box's name is its row digit, and the station box of the same row
    // is found with it. This holds for single-digit rows only.
    const QString row = box ? box->objectName().mid(9, 1) : QString();
    auto *station = row.isEmpty() ? nullptr : m_w.As<QLineEdit>(txtStation(row.toInt()));
    if (!train->currentText().isEmpty()) {
        // An index that does not match the shown text is not used; the entry is then looked up by
        // its text.
        if (index < 0 || train->itemText(index) != train->currentText())
            index = mShellTv::FindComboIndex(train, train->currentText(), false);
        const QVariant data = index >= 1 ? train->itemData(index) : QVariant();
        // The row's own line chosen again keeps its station: only another line brings its first.
        if (!data.isValid() || !box || int(box->property("Tag").toString().toDouble()) == data.toInt() + 1)
            return;
        box->setProperty("Tag", QString::number(data.toInt() + 1));
        fillStations(data.toInt());
        if (!station)
            return;
        auto *st = m_w.As<QComboBox>(cobStation);
        // fillStations has just rebuilt the list, so the selection read here belongs to the new
        // line, and the old station is replaced together with its Tag.
        const int p = st->currentIndex();
        station->setText(st->currentText());
        // "-1" marks a station that is not in the table, as when the line has no named one.
        station->setProperty("Tag", p >= 1 ? QString::number(st->itemData(p).toInt() + 1) : QStringLiteral("-1"));
        Paint(station, QColor(255, 255, 192), station->palette().color(QPalette::Active, QPalette::WindowText));
        station->setEnabled(true);
    } else if (station) {
        // With the line emptied there is nothing to choose a station from: the station is cleared,
        // greyed and disabled until a line is picked again. The box is known to exist here, as the
        // station was found through its name.
        box->setProperty("Tag", QStringLiteral("0"));
        station->clear();
        station->setProperty("Tag", QStringLiteral("-1"));
        Paint(station, QColor(224, 224, 224), station->palette().color(QPalette::Disabled, QPalette::Text));
        station->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Suggestion lists

void cTouFieldEditors::installSuggestions()
{
    for (const TouInputs::SuggestionList &s : TouInputs::SuggestionLists()) {
        auto *box = m_w.As<QLineEdit>(s.box);
        auto *list = m_w.As<QTreeWidget>(s.list);
        if (!box || !list)
            continue;
        // The lists float over the window itself, not the scrolling record.
        list->setParent(&m_host.Window());
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        // The second column of lvwBukken stays hidden and carries the reading, which takeEntry
        // copies into the furigana box.
        list->setColumnCount(s.list == lvwBukken ? 2 : 1);
        if (s.list == lvwBukken)
            list->setColumnHidden(1, true);
        list->hide();
        // The box needs watching for Down and Escape, the list for Up, Enter and Escape, and both
        // for the focus leaving.
        box->installEventFilter(this);
        list->installEventFilter(this);
        const QString name = s.box;
        // The reading sees only what the name's key filter lets through.
        if (name == kBukkenName)
            new cNameReading(
                box, [this](const QString &reading) { AppendFurigana(reading); },
                [this] {
                    if (auto *furi = m_w.As<QLineEdit>(kFuri))
                        furi->clear();
                });
        // Apostrophes are refused as typed; Enter moves on.
        connect(cAsciiKeyFilter::Install(box, AsciiField::SqlText), &cAsciiKeyFilter::EnterPressed, this,
                [this, list](QWidget *field, Qt::KeyboardModifiers mods) {
                    short key = 13;
                    short shift = (mods & Qt::ShiftModifier) ? 1 : 0;
                    // The open list stands just before its box in the order; Shift+Enter goes to the field
                    // before it, and the list closes as the box is left.
                    if (shift)
                        list->hide();
                    m_s.tabOrder->EnterFocus(field, key, shift);
                });
        // textChanged also fires when code sets the text; the suppress flags exist to keep the
        // list from opening then.
        connect(box, &QLineEdit::textChanged, this, [this, name] { suggest(name, false); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { takeEntry(list); });
    }
    // These two are stripped straight away on each change, while the suggestion boxes get the same
    // treatment inside suggest.
    for (TouCtl::Control n : {txtFuri, txtAddress2})
        if (auto *e = m_w.As<QLineEdit>(n))
            connect(e, &QLineEdit::textChanged, this, [e] {
                QString none;
                mShellTv::StripForbiddenInControl(e, none, 0);
            });
}

// Hands out the flag itself, so that takeEntry can raise and lower it. A box that is neither of
// the two named ones shares the address flag.
bool &cTouFieldEditors::suppressOf(const QString &box)
{
    if (box == txtKanriCorp)
        return m_suppressKanri;
    if (box == kBukkenName)
        return m_suppressBukken;
    return m_suppressAddress;
}

// 0 turns the suggestions of a box off, both while typing and for the Down key.
int cTouFieldEditors::switchOf(const QString &box) const
{
    const auto &a = m_s.settings.AutoComplete; // Bukken, Address, Kanri
    if (box == txtKanriCorp)
        return a[2];
    if (box == kBukkenName)
        return a[0];
    return a[1];
}

// Starts filling a list with the entries that match the text. Only the first page is read here;
// the fill object gets the cursor and the reader for the rest, and calls offer to say whether
// nothing matched.
void cTouFieldEditors::fillList(const QString &listName, const QString &text, std::function<void(bool none)> offer)
{
    auto *list = m_w.As<QTreeWidget>(listName);
    if (!list)
        return;
    // A reference into the map, so the fill object created on first use is kept and used again for
    // the same list.
    cSuggestionFill *&fill = m_fills[listName];
    if (!fill)
        fill = new cSuggestionFill(list);
    const SuggestionPages::Source source = TouInputs::SuggestionSource(listName, text);
    // The source is captured by copy, because later pages may be read after this function has
    // returned.
    const auto read = [source](SuggestionPages::Cursor &cursor, int limit) {
        return SuggestionPages::Read(MainDb::Acquire(), source, cursor, limit);
    };
    SuggestionPages::Cursor cursor;
    SuggestionPages::Page first;
    // A pattern the engine refuses (an unclosed "[") lists nothing.
    Err::Catch([&] { first = read(cursor, SuggestionPages::kFirstPage); },
               [&](const TvError &) {
                   // An empty page with a finished cursor ends the filling here, so no further
                   // page is asked for with the refused pattern.
                   first = {};
                   cursor.done = true;
               });
    fill->Fill(first, cursor, read, std::move(offer));
}

// The whole list read at once; true when nothing matched.
bool cTouFieldEditors::fillNow(const QString &listName, const QString &text)
{
    // Held in shared memory because the callback is handed on and may outlive this call. It starts
    // as true, so a list that does not exist counts as no match.
    const auto none = std::make_shared<bool>(true);
    fillList(listName, text, [none](bool n) { *none = n; });
    // Reads the remaining pages at once, so the list is complete when the caller gets the answer.
    if (cSuggestionFill *fill = m_fills.value(listName))
        fill->Finish();
    return *none;
}

// Like the two below it, this only loads the list: it neither places nor shows it, and it heeds
// neither the suggestion switch nor the suppress flags.
bool cTouFieldEditors::FillKanriList(const QString &text)
{
    return fillNow(lvwKanri, text);
}

bool cTouFieldEditors::FillTouNameList(const QString &text)
{
    return fillNow(lvwBukken, text);
}

bool cTouFieldEditors::FillAddressList(const QString &text)
{
    return fillNow(lvwAddress, text);
}

// Offers matching entries below the box. While typing, intoList is false and the call gives way to
// the suppress flag; the Down key passes true, which skips both that flag and the stripping.
void cTouFieldEditors::suggest(const QString &boxName, bool intoList)
{
    const TouInputs::SuggestionList *s = SuggestionOfBox(boxName);
    auto *box = m_w.As<QLineEdit>(boxName);
    if (!s || !box)
        return;
    if (!intoList) {
        if (suppressOf(boxName))
            return;
        QString none;
        mShellTv::StripForbiddenInControl(box, none, 0);
    }
    if (switchOf(boxName) == 0)
        return;
    auto *list = m_w.As<QTreeWidget>(s->list);
    if (!list)
        return;
    // The list is a child of the window, so the box's lower left corner is converted to window
    // coordinates by way of the screen.
    const QPoint at = m_host.Window().mapFromGlobal(box->mapToGlobal(QPoint(0, box->height())));
    // A box 200 pixels wide gets a list of 220, with a first column of 200.
    list->setGeometry(at.x(), at.y(), box->width() + kListExtra, kListHeight);
    list->setColumnWidth(0, box->width());
    // The callback holds its own copies of the name and the flag, since it can run after this
    // function has ended.
    fillList(s->list, box->text(),
             [list, boxName, intoList](bool none) { cDropDownEditor::OfferList(list, boxName, none, intoList); });
}

// Puts the chosen entry into the box named by the list's "Tag" and closes the list. Without a
// served box or a current row nothing changes.
void cTouFieldEditors::takeEntry(QTreeWidget *list)
{
    const QString boxName = list ? list->property("Tag").toString() : QString();
    auto *box = boxName.isEmpty() ? nullptr : m_w.As<QLineEdit>(boxName);
    if (!box || !list->currentItem())
        return;
    bool &suppress = suppressOf(boxName);
    // Raised around setText, or the text just taken would start a new search and open the list
    // again.
    suppress = true;
    QTreeWidgetItem *row = list->currentItem();
    box->setText(row->text(0));
    // A chosen name brings its own reading, which replaces what the furigana box held.
    if (boxName == kBukkenName)
        if (auto *furi = m_w.As<QLineEdit>(kFuri))
            furi->setText(row->text(1));
    box->setCursorPosition(int(box->text().size()));
    box->setFocus(Qt::OtherFocusReason);
    list->hide();
    suppress = false;
}

bool cTouFieldEditors::boxKey(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    const TouInputs::SuggestionList *s = SuggestionOfBox(name);
    if (!s)
        return false;
    QWidget *list = m_w.W(s->list);
    if (event->type() == QEvent::FocusOut) {
        // The list stays open when the focus has gone into it, as it does after Down; otherwise it
        // closes with the box.
        if (list && QApplication::focusWidget() != list)
            list->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Down is consumed only when suggestions are switched on; with them off it stays an ordinary
    // key for the box.
    if (key == Qt::Key_Down && switchOf(name) != 0) {
        suggest(name, true);
        return true;
    }
    // Escape closes the list but is not consumed, so the box still gets it.
    if (key == Qt::Key_Escape && list)
        list->hide();
    return false;
}

bool cTouFieldEditors::listKey(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QTreeWidget *>(watched);
    if (!list || !SuggestionOfList(list->objectName()))
        return false;
    if (event->type() == QEvent::FocusOut) {
        // Whatever takes the focus from the list closes it; the event itself still reaches the
        // list.
        list->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString boxName = list->property("Tag").toString();
    QWidget *box = boxName.isEmpty() ? nullptr : m_w.W(boxName);
    if (!box)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    auto back = [&] {
        list->hide();
        box->setFocus(Qt::OtherFocusReason);
    };
    // Up on the first row (index 0) or with no current row (index -1) leads back to the box;
    // further down it moves within the list as usual.
    if (k->key() == Qt::Key_Up && list->indexOfTopLevelItem(list->currentItem()) <= 0) {
        back();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        back();
        return true;
    }
    if (IsEnter(k)) {
        takeEntry(list);
        return true;
    }
    return false;
}

// Adds the reading of newly entered text to the furigana box, held to that box's byte limit.
void cTouFieldEditors::AppendFurigana(const QString &reading)
{
    auto *furi = m_w.As<QLineEdit>(kFuri);
    if (reading.isEmpty() || !furi)
        return;
    const QString joined = R::AppendFurigana(furi->text(), reading, ByteLimit::Get(furi));
    // When nothing could be added, the text and the cursor stay untouched.
    if (joined == furi->text())
        return;
    furi->setText(joined);
    furi->setCursorPosition(int(joined.size()));
}

// ---------------------------------------------------------------------------------------------------------------
// Pop-out editors

void cTouFieldEditors::installPopOuts()
{
    m_ofText = std::make_unique<cOFTextHelper>();
    m_ofText->SetParentForm(&m_host.Window());
    for (const auto &[field, popOut] : {std::pair{txtBikou, txtOFBikou}, std::pair{txtMemo, txtOFMemo}}) {
        auto *f = m_w.As<QLineEdit>(field);
        auto *o = m_w.As<QPlainTextEdit>(popOut);
        if (!f || !o)
            continue;
        // Like the suggestion lists, a pop-out belongs to the window, so the scrolling record does
        // not clip it.
        o->setParent(&m_host.Window());
        o->setFixedHeight(100);
        o->resize(f->width(), 100);
        o->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mImm32API::SetImeMode(f, mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE);
        mImm32API::SetImeMode(o, mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE);
        m_ofText->AddPair(f, o);
    }
    // This one is only moved to the window: it is not paired with a field here.
    if (QWidget *web = m_w.W(txtOFWeb))
        web->setParent(&m_host.Window());
    m_ofText->SetFieldChangeHook([](QLineEdit *field) {
        QString none;
        mShellTv::StripForbiddenInControl(field, none, 0);
    });
    m_ofText->SetEnterHandler([this](QWidget *from, bool shift) { onPopOutEnter(from, shift); });
}

void cTouFieldEditors::onPopOutEnter(QWidget *from, bool shift)
{
    QWidget *memo = m_w.W(txtMemo);
    QWidget *memoOut = m_w.W(txtOFMemo);
    // The memo closes the record: Enter goes back to its top, the item combo; only its pop-out's Shift+Enter
    // goes back a field.
    const bool backFromMemoOut = from == memo && shift && QApplication::focusWidget() == memoOut;
    if ((from == memo || from == memoOut) && !backFromMemoOut) {
        QWidget *item = m_w.W(cmbSyumoku);
        // With the item combo disabled the focus stays where it is; the tab order is not used as a
        // way out.
        if (item && item->isEnabled())
            item->setFocus(Qt::OtherFocusReason);
        return;
    }
    short key = 13;
    short bits = shift ? 1 : 0;
    m_s.tabOrder->EnterFocus(from, key, bits);
}

// ---------------------------------------------------------------------------------------------------------------
// Postal code, tsubo and band labels

void cTouFieldEditors::installPostalAndLabels()
{
    if (auto *b = m_w.As<QPushButton>(pbYubin))
        connect(b, &QPushButton::clicked, this, [this] { pbYubin_Click(); });
    // Each kind has two boxes, each with its own label. The label is the context of the
    // connection, so the link ends when the label is deleted, and text set from code updates it
    // too.
    for (const auto &[base, label] : {std::pair{txtTochiMen, lblTochiMenTubo}, std::pair{txtTateMen, lblTateMenTubo},
                                      std::pair{txtSenyuuMenseki, lbSenyuuTubo}}) {
        for (int i = 0; i < 2; ++i) {
            auto *box = m_w.As<QLineEdit>(base(i));
            auto *caption = m_w.As<QLabel>(label(i));
            if (box && caption)
                connect(box, &QLineEdit::textChanged, caption,
                        [caption](const QString &t) { caption->setText(TouInputs::TsuboText(t)); });
        }
    }
    auto *band = m_w.As<QLineEdit>(txtSaitaKakaku);
    auto *count = m_w.As<QLabel>(lblSaitaCount);
    if (band && count)
        connect(band, &QLineEdit::textChanged, count, [count](const QString &t) {
            // Only an emptied box resets the count; any other text leaves the label as it stands.
            if (t.isEmpty())
                count->setText(QStringLiteral("(0戸)"));
        });
}

void cTouFieldEditors::pbYubin_Click()
{
    auto *yubin = m_w.As<QLineEdit>(txtYubin);
    auto *address = m_w.As<QLineEdit>(txtAddress1);
    if (!yubin || !address)
        return;
    // The search writes into the address box, which would otherwise open the address suggestions.
    m_suppressAddress = true;
    Err::Catch(
        [&] { SysLib::PostalCodeSearch(&m_host.Window(), yubin, address, m_w.W(pbYubin), 0, 0, false, 1, false); },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // Err::Catch returns here after a TvError as well, so a failed search does not leave the
    // suggestions suppressed.
    m_suppressAddress = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool cTouFieldEditors::eventFilter(QObject *watched, QEvent *event)
{
    // The key handlers come first, and the first one to return true ends the event. For a focus
    // change they only hide lists and return false, so the code below still sees it.
    if (listKey(watched, event) || boxKey(watched, event) || dropTabKey(watched, event))
        return true;
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    auto *fe = static_cast<QFocusEvent *>(event);
    const bool in = event->type() == QEvent::FocusIn;
    // A box deleted with the window still loses the focus while Qt's base destructor runs, when it is no combo box
    // any more: no leaving of the form to check then.
    auto *drop = qobject_cast<QComboBox *>(watched);
    // The shared drop-down is checked before it gives its value back. The check is skipped while
    // the window is hidden, while the editor is busy and while a transport combo is being handed
    // back, since focus then moves by code.
    if (drop && drop == m_drop) {
        // Its own list opening (Down) takes the focus from it too: the drop-down stays over the box it serves.
        if (!in && IsRealLeave(fe) && !(m_drop->view() && m_drop->view()->isVisible()) &&
            m_drop->window()->isVisible() && !m_dropEditor->Busy() && !m_handing) {
            if (!cmbDropDown_Validate()) {
                // The focus comes back to the refused text; the field that was entered meanwhile stays unserved.
                m_refused = true;
                // Delayed until the current focus change is over, since setting the focus inside
                // it would be overridden. The combo is the timer's context, so nothing runs once
                // it is deleted.
                QTimer::singleShot(0, m_drop, [this] {
                    m_refused = false;
                    if (m_drop)
                        m_drop->setFocus(Qt::OtherFocusReason);
                });
                return false;
            }
            // Reached only with an accepted text; a refused one stays in the editor and the box
            // keeps its old value.
            cmbDropDown_LostFocus();
        }
        return false;
    }
    if (auto *combo = qobject_cast<QComboBox *>(watched)) {
        // Its own list opening takes the focus from it: the combo stays over its box.
        if (!in && IsRealLeave(fe) && !(combo->view() && combo->view()->isVisible()))
            HandBackCombo(combo);
        return false;
    }
    // Coming back from a popup is not a new entry into the box, so no editor is brought up for it.
    if (!in || fe->reason() == Qt::PopupFocusReason)
        return false;
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    const QString name = box->objectName();
    if (TouDropDown::IsServed(name)) {
        CodedBox_GotFocus(box);
        // The result decides whether the box still handles this focus event itself.
        return cDropDownEditor::FocusPassedOn(box);
    }
    if (const std::optional<TouCtl::Control> combo = ComboOf(name)) {
        // Same rule as in CodedBox_GotFocus: no combo is brought up while a refused text waits for
        // the focus.
        if (m_refused)
            return false;
        if (txtTrain.IndexOf(name) >= 0)
            m_w.As<cRibbon>(rbnSelect(0))->SetValue(true);
        if (const int row = txtStation.IndexOf(name); row >= 0) {
            const QString tag = m_w.W(txtTrain(row))->property("Tag").toString();
            fillStations(int(tag.toDouble()) - 1);
        }
        auto *over = m_w.As<QComboBox>(*combo);
        PlaceComboOverBox(box, over);
        // A station is picked from its list: the click that brought the combo opens it too (the click itself
        // landed on the box the combo now covers).
        if (fe->reason() == Qt::MouseFocusReason && *combo == cobStation && over && over->isVisible())
            QTimer::singleShot(0, over, [over] {
                // The focus may have moved on before the timer runs, so the list opens only if the
                // combo is still in use.
                if (over->isVisible() && over->hasFocus())
                    over->showPopup();
            });
        return cDropDownEditor::FocusPassedOn(box);
    }
    return false;
}
