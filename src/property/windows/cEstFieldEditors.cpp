#include "property/windows/cEstFieldEditors.h"

#include "core/BgrColor.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/mDbUtilities.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "property/EstControls.h"
#include "property/EstFieldRules.h"
#include "property/EstFormTables.h"
#include "property/EstUnsaved.h"
#include "property/cEstContext.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/cEstRecord.h"
#include "property/cEstSettings.h"
#include "property/cEstStore.h"
#include "property/mPriceHistory.h"
#include "property/windows/dPriceHistoryEx.h"
#include "property/windows/fEstMastEx.h"
#include "ui/ByteLimit.h"
#include "ui/EstDropChoices.h"
#include "ui/EstNameReading.h"
#include "ui/SysLibForms.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSuggestionFill.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dColumnsSet.h"
#include "ui/dVFCheckWin2.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <functional>

namespace R = EstFieldRules;

namespace {
// A box covered by a combo keeps its room in its row: hidden, the row's layout would close up and the combo, laid
// where the box stood, would cover the next label.
void KeepRoom(QWidget *box, bool keep)
{
    if (!box)
        return;
    QSizePolicy p = box->sizePolicy();
    if (p.retainSizeWhenHidden() == keep)
        return;
    p.setRetainSizeWhenHidden(keep);
    box->setSizePolicy(p);
}

const QString kDrop = EstCtl::cmbDropDown;

// The transport combos, each laid over the text box it edits while that box has the focus.
bool IsInterceptCombo(const QString &name)
{
    return name == EstCtl::cobTrain || name == EstCtl::cobStation || name == EstCtl::cobBus ||
           name == EstCtl::cobWalk || name == EstCtl::cobCar;
}

// The combo is about to open its list: a press on it, F4, Alt+Down or Down.
bool DropsDown(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_F4 || key == Qt::Key_Down;
}

// The area boxes and the caption each resets (0: none).
struct Area
{
    EstCtl::Control name;
    int caption;
};
constexpr Area kAreas[] = {{EstCtl::txtTochiMen, 156},
                           {EstCtl::txtSenyuuMen, 154},
                           {EstCtl::txtTateMen, 155},
                           {EstCtl::txtShidoMen, 0},
                           {EstCtl::txtBaruMen, 0}};

int CaptionOf(const QString &name)
{
    for (const Area &a : kAreas)
        if (name == a.name)
            return a.caption;
    return -1;
}

bool IsArea(const QString &name)
{
    return CaptionOf(name) >= 0;
}

// The key filter class of the amount and area boxes.
struct Filtered
{
    EstCtl::Control name;
    AsciiField kind;
};
constexpr Filtered kFiltered[] = {
    {EstCtl::txtKakaku, AsciiField::DecimalNumber},     {EstCtl::txtTuboTanka, AsciiField::DecimalNumber},
    {EstCtl::txtNensyuu, AsciiField::DecimalNumber},    {EstCtl::txtRimawari, AsciiField::DecimalNumber},
    {EstCtl::txtKanrihi, AsciiField::WholeNumber},      {EstCtl::txtSyuzenhi, AsciiField::WholeNumber},
    {EstCtl::txtParkingPrice, AsciiField::WholeNumber}, {EstCtl::txtTochiMen, AsciiField::AreaWithT},
    {EstCtl::txtSenyuuMen, AsciiField::AreaWithT},      {EstCtl::txtShidoMen, AsciiField::AreaWithT},
    {EstCtl::txtTateMen, AsciiField::AreaWithT},        {EstCtl::txtBaruMen, AsciiField::AreaWithT},
};

} // namespace

cEstFieldEditors::cEstFieldEditors(fEstMastEx &window) : m_win(window)
{
    m_drop = m_win.Widgets().As<QComboBox>(kDrop);
    installFilters();
    installTransport();
    installAutoComplete();
    installNameAndAddress();
    installKinds();
    installDetailBoxes();
}

void cEstFieldEditors::installFilters()
{
    cEstWidgets &w = m_win.Widgets();
    for (const Filtered &f : kFiltered) {
        auto *box = w.As<QLineEdit>(f.name);
        if (!box)
            continue;
        auto *filter = cAsciiKeyFilter::Install(box, f.kind);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *field, Qt::KeyboardModifiers mods) { onEnter(field, mods); });
        box->installEventFilter(this);
        const QString name = box->objectName();
        connect(box, &QLineEdit::textChanged, this, [this, name] { onChanged(name); });
    }
    // Enter in the number box, or in the code box, loads the property it names.
    if (auto *no = w.As<QLineEdit>(EstCtl::txtBukkenNo))
        connect(cAsciiKeyFilter::Install(no, AsciiField::WholeNumber), &cAsciiKeyFilter::EnterPressed, this,
                [this] { m_win.Command([this] { cEstLoad::txtBukkenNo_KeyDown(m_win.Context(), 13); }); });
    if (auto *code = w.As<QLineEdit>(EstCtl::txtBukkenCode))
        connect(cAsciiKeyFilter::Install(code, AsciiField::SqlText), &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *, Qt::KeyboardModifiers mods) {
                    const bool shift = mods & Qt::ShiftModifier;
                    m_win.Command([this, shift] { cEstLoad::txtBukkenCode_KeyDown(m_win.Context(), 13, shift); });
                });
    for (EstCtl::Control name : {EstCtl::txtKDate(0), EstCtl::txtKDate(1), EstCtl::txtTDate}) {
        auto *box = w.As<QLineEdit>(name);
        if (!box)
            continue;
        auto *filter = cAsciiKeyFilter::Install(box, AsciiField::EraDate);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *field, Qt::KeyboardModifiers mods) { onEnter(field, mods); });
        box->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbKDate(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbKDate_Click(i); });
    if (auto *b = w.As<QPushButton>(EstCtl::pbTDate))
        connect(b, &QPushButton::clicked, this, [this] { pbTDate_Click(); });
    if (auto *b = w.As<QPushButton>(EstCtl::pbHistory))
        connect(b, &QPushButton::clicked, this, [this] { pbHistory_Click(); });
    if (auto *c = w.As<QComboBox>(EstCtl::cobClass))
        connect(c, &QComboBox::activated, this, [this] { cobClass_Click(); });
    if (auto *r = w.As<cRibbon>(EstCtl::rbnAdPermit))
        connect(r, &cRibbon::Click, this, [this](bool &value) { rbnAdPermit_Click(value); });
    if (auto *r = w.As<cRibbon>(EstCtl::rbnPortalUp))
        connect(r, &cRibbon::Click, this, [this](bool &value) { rbnPortalUp_Click(value); });
    if (auto *r = w.As<cRibbon>(EstCtl::RbnHpUp))
        connect(r, &cRibbon::Click, this, [this](bool &value) { RbnHpUp_Click(value); });
    for (int i = 0; i < 4; ++i)
        if (auto *r = w.As<cRibbon>(EstCtl::rbnBukkenKoukai(i)))
            connect(r, &cRibbon::Click, this, [this, i](bool &value) { rbnBukkenKoukai_Click(i, value); });
    if (auto *c = w.As<QComboBox>(EstCtl::cmbSyubetu))
        connect(c, &QComboBox::activated, this, [this] { cmbSyubetu_Click(); });
    for (const QString &name : R::DropDownBoxes())
        if (auto *box = w.As<QLineEdit>(name))
            box->installEventFilter(this);
    if (!m_drop)
        return;
    m_dropEditor = new cDropDownEditor(
        m_drop, [this]() -> cTabOrder & { return m_win.TabOrder(); },
        [this](const QString &name) { return m_win.Widgets().As<QLineEdit>(name); },
        [](cAsciiCode &a, const QString &name) {
            if (R::IsYearBox(name))
                a.SetField(AsciiField::EraYear);
            else if (R::IsMonthBox(name) || EstCtl::txtHeyasuu.IndexOf(name) >= 0 || name == EstCtl::txtKaidate ||
                     name == EstCtl::txtUdKai || name == EstCtl::txtUpKai || name == EstCtl::txtSyozaiKai)
                a.SetField(AsciiField::WholeNumber);
            else if (name == EstCtl::txtHeyaSize)
                a.SetField(AsciiField::DecimalNumber);
            else if (name == EstCtl::txtHeyaKai)
                a.SetField(AsciiField::RoomFloor);
        },
        this);
    m_dropEditor->OnEnter([this] { m_dropEditor->Enter(dropCheck()); });
    m_drop->installEventFilter(this);
}

cDropDownEditor::Checker cEstFieldEditors::dropCheck()
{
    return [](const QString &name, const QString &text) -> std::optional<cDropDownEditor::Verdict> {
        if (R::IsYearBox(name))
            return EstDropChoices::Of(R::CheckYear(name, text));
        if (R::IsMonthBox(name))
            return EstDropChoices::Of(R::CheckMonth(text));
        return std::nullopt;
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool cEstFieldEditors::eventFilter(QObject *watched, QEvent *event)
{
    if (nameKey(watched, event) || listKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched->objectName() == EstCtl::cobHiki) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *hiki = static_cast<QComboBox *>(watched);
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !hiki->isEditable()) {
            if (hiki->isEnabled() && hiki->count() > 0)
                hiki->setCurrentIndex(0);
            return true;
        }
    }
    if (const auto it = m_dropLists.constFind(watched); it != m_dropLists.cend() && DropsDown(event))
        refillRankList(it.value(), it.value() == EstCtl::cmbTantousha ? 29 : 0);
    if (arrayFocus(watched, event))
        return false;
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    if (m_refusing)
        return false;
    auto *fe = static_cast<QFocusEvent *>(event);
    const QString name = watched->objectName();
    if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo != m_drop) {
        // Only the combos laid over a text box go away when left; the pick lists of their own (the header's, the
        // part of the month) stay.
        // Nor does a combo whose own list has just opened (the window system may name another reason).
        if (event->type() == QEvent::FocusOut && fe->reason() != Qt::PopupFocusReason && IsInterceptCombo(name) &&
            !(combo->view() && combo->view()->isVisible()))
            HideInterceptCombo(combo);
        return false;
    }
    if (watched == m_drop) {
        // The drop-down's own list taking the focus is no leaving, nor another window's or the window closing.
        const bool leaving = fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason &&
                             m_drop->window()->isVisible();
        if (event->type() == QEvent::FocusOut && leaving && !m_checking && !m_handing && !m_dropEditor->Busy()) {
            if (!checkDropDown()) {
                // Taken back at once, before the field clicked gets the focus: that field would open the
                // drop-down over itself and leave the refused one hidden. The field clicked is left alone.
                m_refusing = true;
                m_drop->setFocus(Qt::OtherFocusReason);
                m_refusing = false;
                QTimer::singleShot(0, m_drop, [d = m_drop] {
                    if (d && d->isVisible())
                        d->setFocus(Qt::OtherFocusReason);
                });
                return false;
            }
            HideDropDownEditor();
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        onFocusIn(name);
        // A station is picked from its list: the click that brought the combo opens it too (the click itself
        // landed on the box the combo now covers).
        if (fe->reason() == Qt::MouseFocusReason && EstCtl::txtStation.IndexOf(name) >= 0)
            if (auto *station = m_win.Widgets().As<QComboBox>(EstCtl::cobStation); station && station->isVisible())
                QTimer::singleShot(0, station, [station] {
                    if (station->isVisible() && station->hasFocus())
                        station->showPopup();
                });
    } else if (fe->reason() != Qt::PopupFocusReason)
        onFocusOut(name);
    return false;
}

void cEstFieldEditors::onFocusIn(const QString &name)
{
    cEstWidgets &w = m_win.Widgets();
    // The transport boxes and the bus-stop minutes, each with the combo that stands over it.
    const EstCtl::Control combo = EstCtl::txtTrain.IndexOf(name) >= 0     ? EstCtl::cobTrain
                                  : EstCtl::txtStation.IndexOf(name) >= 0 ? EstCtl::cobStation
                                  : EstCtl::txtBus.IndexOf(name) >= 0     ? EstCtl::cobBus
                                  : EstCtl::txtWalk.IndexOf(name) >= 0    ? EstCtl::cobWalk
                                  : EstCtl::txtCar.IndexOf(name) >= 0     ? EstCtl::cobCar
                                  : name == EstCtl::txtBusStpTm           ? EstCtl::cobWalk
                                                                          : EstCtl::Control{};
    if (combo.Valid()) {
        if (const int row = EstCtl::txtStation.IndexOf(name); row >= 0)
            fillStations(int(m_win.Form().C(EstCtl::txtTrain(row)).Tag.toDouble()) - 1);
        ShowInterceptCombo(w.As<QLineEdit>(name), w.As<QComboBox>(combo));
        return;
    }
    if (R::DropDownBoxes().contains(name)) {
        ShowDropDownEditor(m_win.Widgets().As<QLineEdit>(name));
        return;
    }
    const QString t = text(name);
    if (t.isEmpty())
        return;
    if (name == EstCtl::txtKakaku || name == EstCtl::txtKanrihi || name == EstCtl::txtSyuzenhi)
        setText(name, R::PlainNumberForm(t));
    else if (name == EstCtl::txtNensyuu || name == EstCtl::txtParkingPrice)
        setText(name, R::GeneralNumberForm(t));
}

void cEstFieldEditors::onFocusOut(const QString &name)
{
    const QString t = text(name);
    if (name == EstCtl::txtKakaku) {
        setText(name, R::AmountForm(t));
    } else if (name == EstCtl::txtTuboTanka) {
        if (!t.isEmpty())
            setText(name, R::PlainText(R::Cut(Vb::GeneralNumber(t), 4)));
    } else if (name == EstCtl::txtNensyuu) {
        setText(name, R::AmountForm(t));
        ShowMonthlyIncomeTip();
    } else if (name == EstCtl::txtKanrihi || name == EstCtl::txtSyuzenhi || name == EstCtl::txtParkingPrice) {
        setText(name, R::YenForm(t));
    } else if (IsArea(name) && R::IsTsuboEntry(t)) {
        convertTsuboEntry(name);
    } else if (name == EstCtl::txtKDate(0) || name == EstCtl::txtKDate(1) || name == EstCtl::txtTDate) {
        if (!checkDateBox(name)) {
            m_leaveRefused = true;
            QTimer::singleShot(0, this, [this, name] {
                if (QWidget *box = m_win.Widgets().W(name))
                    box->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
        if (name != EstCtl::txtTDate)
            m_win.RefreshKakuninDateState();
    }
}

void cEstFieldEditors::onEnter(QWidget *field, Qt::KeyboardModifiers modifiers)
{
    const QString name = field->objectName();
    if (IsArea(name) && R::IsTsuboEntry(text(name))) {
        convertTsuboEntry(name); // the first Enter converts, the second moves on
        return;
    }
    if (name == EstCtl::txtKDate(0) || name == EstCtl::txtKDate(1)) {
        checkDateBox(name); // the focus stays in a check-date box either way
        return;
    }
    if (name == EstCtl::txtTDate && !checkDateBox(name))
        return;
    short key = 13;
    short shift = (modifiers & Qt::ShiftModifier) ? 1 : 0;
    m_win.TabOrder().EnterFocus(field, key, shift);
}

void cEstFieldEditors::onChanged(const QString &name)
{
    cEstFormState &f = m_win.Form();
    const int kind = f.mSyubetu;
    if (name == EstCtl::txtKakaku) {
        if (kind == 2)
            UpdateTsuboTanka(text(EstCtl::txtTochiMen));
        else if (kind == 4)
            UpdateTsuboTanka(text(EstCtl::txtTateMen));
        if (kind == 3 || kind == 4)
            UpdateRimawari();
    } else if (name == EstCtl::txtNensyuu) {
        if (kind == 3 || kind == 4)
            UpdateRimawari();
        ShowMonthlyIncomeTip();
    } else if (IsArea(name)) {
        areaChanged(name);
    }
}

void cEstFieldEditors::areaChanged(const QString &name)
{
    const int caption = CaptionOf(name);
    if (caption <= 0)
        return;
    if (auto *label = m_win.Widgets().As<QLabel>(EstCtl::labBukken(caption)))
        label->setText(R::TsuboCaption(text(name)));
    const int kind = m_win.Form().mSyubetu;
    if ((kind == 2 && name == EstCtl::txtTochiMen) || (kind == 4 && name == EstCtl::txtTateMen))
        UpdateTsuboTanka(text(name));
}

void cEstFieldEditors::convertTsuboEntry(const QString &name)
{
    setText(name, R::TsuboEntryToArea(text(name)));
}

void cEstFieldEditors::ShowTsuboCaptions()
{
    for (const Area &a : kAreas)
        if (a.caption > 0)
            if (auto *label = m_win.Widgets().As<QLabel>(EstCtl::labBukken(a.caption)))
                label->setText(R::TsuboCaption(text(a.name)));
}

void cEstFieldEditors::AfterFill()
{
    switchCaptions();
    ShowTsuboCaptions();
    const int kind = m_win.Form().mSyubetu;
    if (kind == 3 || kind == 4)
        UpdateRimawari();
    ShowMonthlyIncomeTip();
}

// ---------------------------------------------------------------------------------------------------------------
// Derived values

void cEstFieldEditors::UpdateTsuboTanka(const QString &area)
{
    if (m_win.Form().mEventLockTanka)
        return;
    QString value;
    if (R::TuboTanka(text(EstCtl::txtKakaku), area, value))
        setText(EstCtl::txtTuboTanka, value);
}

void cEstFieldEditors::UpdateRimawari()
{
    QString value;
    if (R::Rimawari(text(EstCtl::txtNensyuu), text(EstCtl::txtKakaku), value))
        setText(EstCtl::txtRimawari, value);
}

void cEstFieldEditors::ShowMonthlyIncomeTip()
{
    if (QWidget *label = m_win.Widgets().W(EstCtl::labBukken(14)))
        label->setToolTip(R::MonthlyIncomeTip(text(EstCtl::txtNensyuu)));
}

// ---------------------------------------------------------------------------------------------------------------
// Suggestion lists of 物件名 and 住所1

namespace {
QString ListOf(const QString &box)
{
    return box == EstCtl::txtBukken ? EstCtl::lvwBukken : EstCtl::lvwAddress;
}
} // namespace

void cEstFieldEditors::installAutoComplete()
{
    cEstWidgets &w = m_win.Widgets();
    for (const QString &name : {QString(EstCtl::txtBukken), QString(EstCtl::txtAddress1)}) {
        auto *box = w.As<QLineEdit>(name);
        auto *list = w.As<QTreeWidget>(ListOf(name));
        if (!box || !list)
            continue;
        box->installEventFilter(this);
        list->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, name] { suggest(name, false); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, name] { takeRow(ListOf(name)); });
    }
}

bool cEstFieldEditors::fillList(const QString &listName, const QString &column, const QString &text, bool &none,
                                int budgetMs)
{
    none = true;
    auto *list = m_win.Widgets().As<QTreeWidget>(listName);
    if (!list)
        return true;
    // The first rows now, the rest while the window waits for input.
    SuggestionPages::Cursor cursor;
    const R::Suggestions found = R::ReadSuggestionPage(column, text, cursor, SuggestionPages::kFirstPage, budgetMs);
    if (!found.complete)
        return false;
    cSuggestionFill *&fill = m_fills[listName];
    if (!fill)
        fill = new cSuggestionFill(list);
    SuggestionPages::Page first;
    first.rows = found.rows;
    first.any = !found.none;
    fill->Fill(first, cursor, [column, text](SuggestionPages::Cursor &c, int limit) {
        SuggestionPages::Page page;
        page.rows = R::ReadSuggestionPage(column, text, c, limit).rows;
        return page;
    });
    none = found.none;
    return true;
}

bool cEstFieldEditors::FillBukkenAutoComplete(const QString &text)
{
    bool none = true;
    fillList(EstCtl::lvwBukken, QStringLiteral("物件名"), text, none);
    return none;
}

bool cEstFieldEditors::FillAddressAutoComplete(const QString &text)
{
    bool none = true;
    fillList(EstCtl::lvwAddress, QStringLiteral("住所1"), text, none);
    return none;
}

void cEstFieldEditors::suggest(const QString &boxName, bool intoList, bool paused)
{
    cEstFormState &f = m_win.Form();
    const bool name = boxName == EstCtl::txtBukken;
    if (m_suggestLater && m_suggestBox == boxName)
        m_suggestLater->stop();
    if (!intoList && !paused && (name ? f.mEventLockBukken : f.mEventLockAddress))
        return;
    if ((name ? m_win.Settings().AutoCompleteBukken : m_win.Settings().AutoCompleteAddress) == 0)
        return;
    auto *box = m_win.Widgets().As<QLineEdit>(boxName);
    auto *list = m_win.Widgets().As<QTreeWidget>(ListOf(boxName));
    if (!box || !list)
        return;
    // A pause only fills the list for the text that was typed, while its box still has the focus.
    if (paused && (!box->hasFocus() || box->text() != m_suggestText))
        return;
    PlaceAutoCompleteList(list, box);
    bool none = true;
    bool filled = true;
    const int budget = intoList || paused ? 0 : R::kSuggestBudgetMs;
    Err::Catch(
        [&] {
            filled = fillList(ListOf(boxName), name ? QStringLiteral("物件名") : QStringLiteral("住所1"), box->text(),
                              none, budget);
        },
        [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    if (!filled) {
        // A long sort of the whole table waits until the user stops typing; the old rows would mislead meanwhile.
        list->hide();
        if (!m_suggestLater) {
            m_suggestLater = new QTimer(this);
            m_suggestLater->setSingleShot(true);
            connect(m_suggestLater, &QTimer::timeout, this, [this] { suggest(m_suggestBox, false, true); });
        }
        m_suggestBox = boxName;
        m_suggestText = box->text();
        m_suggestLater->start(R::kSuggestPauseMs);
        return;
    }
    cDropDownEditor::OfferList(list, boxName, none, intoList);
}

void cEstFieldEditors::takeRow(const QString &listName)
{
    auto *list = m_win.Widgets().As<QTreeWidget>(listName);
    const QString boxName = list ? list->property("Tag").toString() : QString();
    if (boxName.isEmpty() || !list->currentItem())
        return;
    cEstFormState &f = m_win.Form();
    const bool name = boxName == EstCtl::txtBukken;
    bool &lock = name ? f.mEventLockBukken : f.mEventLockAddress;
    lock = true;
    QTreeWidgetItem *row = list->currentItem();
    setText(boxName, row->text(0));
    if (name)
        setText(EstCtl::txtFuri, row->text(1));
    if (auto *box = m_win.Widgets().As<QLineEdit>(boxName)) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus(Qt::OtherFocusReason);
    }
    list->hide();
    lock = false;
}

bool cEstFieldEditors::listKey(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    const bool isBox = name == EstCtl::txtBukken || name == EstCtl::txtAddress1;
    const bool isList = name == EstCtl::lvwBukken || name == EstCtl::lvwAddress;
    if (!isBox && !isList)
        return false;
    if (event->type() == QEvent::FocusOut) {
        auto *list = m_win.Widgets().W(isBox ? ListOf(name) : name);
        QWidget *now = QApplication::focusWidget();
        if (list && (isList || now != list))
            list->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (isBox) {
        if (name == EstCtl::txtBukken) {
            if (m_win.Form().MasterCallType == 2 || !R::NameBoxHandlesKey(key))
                return false;
        }
        if (key == Qt::Key_Down) {
            suggest(name, true);
            return true;
        }
        if (key == Qt::Key_Escape)
            if (QWidget *list = m_win.Widgets().W(ListOf(name)))
                list->hide();
        return false;
    }
    auto *list = static_cast<QTreeWidget *>(watched);
    const QString boxName = list->property("Tag").toString();
    if (boxName.isEmpty())
        return false;
    auto back = [&] {
        list->hide();
        if (QWidget *box = m_win.Widgets().W(boxName))
            box->setFocus(Qt::OtherFocusReason);
    };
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
    cEstWidgets &w = m_win.Widgets();
    auto enterMoves = [this](QWidget *field, Qt::KeyboardModifiers mods) {
        short key = 13;
        short shift = (mods & Qt::ShiftModifier) ? 1 : 0;
        m_win.TabOrder().EnterFocus(field, key, shift);
    };
    // The reading sees only what the name's key filter lets through.
    if (auto *name = w.As<QLineEdit>(EstCtl::txtBukken))
        new cNameReading(
            name, [this](const QString &reading) { AppendFurigana(reading); },
            [this] { setText(EstCtl::txtFuri, QString()); }, [this] { return m_win.Form().MasterCallType != 2; });
    for (EstCtl::Control name : {EstCtl::txtBukken, EstCtl::txtAddress1})
        if (auto *box = w.As<QLineEdit>(name))
            connect(cAsciiKeyFilter::Install(box, AsciiField::SqlText), &cAsciiKeyFilter::EnterPressed, this,
                    enterMoves);
    // A pasted text passes no key filter: | ' [ go from these boxes as soon as they arrive.
    for (EstCtl::Control name : {EstCtl::txtBukken, EstCtl::txtFuri, EstCtl::txtRoomNo, EstCtl::txtYubin,
                                 EstCtl::txtAddress1, EstCtl::txtAddress2, EstCtl::txtBusStpNm, EstCtl::txtReinsNo})
        if (auto *box = w.As<QLineEdit>(name))
            connect(box, &QLineEdit::textChanged, this, [this, box] {
                if (m_win.Form().EventLocked())
                    return;
                QString none;
                mShellTv::StripForbiddenInControl(box, none, 0);
            });
    if (auto *yubin = w.As<QLineEdit>(EstCtl::txtYubin)) {
        yubin->installEventFilter(this);
        connect(cAsciiKeyFilter::Install(yubin, AsciiField::PostalCode), &cAsciiKeyFilter::EnterPressed, this, [this] {
            if (m_win.Form().MasterCallType == 2)
                return;
            setText(EstCtl::txtYubin, R::PostalLeave(text(EstCtl::txtYubin)));
            pbYubin_Click();
        });
    }
    if (auto *b = w.As<QPushButton>(EstCtl::pbYubin))
        connect(b, &QPushButton::clicked, this, [this] { pbYubin_Click(); });
}

bool cEstFieldEditors::nameKey(QObject *watched, QEvent *event)
{
    if (watched->objectName() == EstCtl::txtYubin && event->type() == QEvent::FocusOut)
        setText(EstCtl::txtYubin, R::PostalLeave(text(EstCtl::txtYubin)));
    return false;
}

void cEstFieldEditors::AppendFurigana(const QString &reading)
{
    if (reading.isEmpty())
        return;
    auto *furi = m_win.Widgets().As<QLineEdit>(EstCtl::txtFuri);
    const int limit = furi ? ByteLimit::Get(furi) : 0;
    const QString joined = R::AppendFurigana(text(EstCtl::txtFuri), reading, limit);
    if (joined == text(EstCtl::txtFuri))
        return;
    setText(EstCtl::txtFuri, joined);
    if (furi)
        furi->setCursorPosition(int(joined.size()));
}

void cEstFieldEditors::pbYubin_Click()
{
    cEstWidgets &w = m_win.Widgets();
    auto *yubin = w.As<QLineEdit>(EstCtl::txtYubin);
    auto *address = w.As<QLineEdit>(EstCtl::txtAddress1);
    if (!yubin || !address)
        return;
    cEstFormState &f = m_win.Form();
    f.mEventLockAddress = true;
    Err::Catch([&] { SysLib::PostalCodeSearch(&m_win, yubin, address, w.W(EstCtl::pbYubin), 0, 0, false, 1, false); },
               [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // The search wrote the boxes themselves: the form takes their texts.
    f.SetText(EstCtl::txtYubin, yubin->text());
    f.SetText(EstCtl::txtAddress1, address->text());
    m_win.Refresh();
    f.mEventLockAddress = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Transport

void cEstFieldEditors::installTransport()
{
    cEstWidgets &w = m_win.Widgets();
    for (int i = 0; i < 3; ++i)
        for (EstCtl::ControlArray boxes :
             {EstCtl::txtTrain, EstCtl::txtStation, EstCtl::txtBus, EstCtl::txtWalk, EstCtl::txtCar})
            if (QWidget *box = w.W(boxes(i)))
                box->installEventFilter(this);
    for (EstCtl::Control name :
         {EstCtl::cobTrain, EstCtl::cobStation, EstCtl::cobBus, EstCtl::cobWalk, EstCtl::cobCar}) {
        auto *combo = w.As<QComboBox>(name);
        if (!combo)
            continue;
        const bool pick = name == EstCtl::cobTrain || name == EstCtl::cobStation;
        auto *filter = cAsciiKeyFilter::Install(combo, pick ? AsciiField::PickOnly : AsciiField::WholeNumber);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this, [this](QWidget *field, Qt::KeyboardModifiers mods) {
            short key = 13;
            short shift = (mods & Qt::ShiftModifier) ? 1 : 0;
            m_win.TabOrder().EnterFocus(field, key, shift);
        });
        combo->installEventFilter(this);
        if (!pick && combo->count() <= 1) {
            QStringList minutes{QString()};
            for (int m = 0; m <= 60; ++m)
                minutes << QString::number(m);
            m_win.Form().C(name).List = minutes;
        }
    }
    if (auto *train = w.As<QComboBox>(EstCtl::cobTrain)) {
        connect(train, &QComboBox::activated, this, [this](int index) { cobTrain_Click(index); });
        connect(train, &QComboBox::editTextChanged, this, [this](const QString &t) {
            if (t.isEmpty())
                cobTrain_Click(-1);
        });
    }
}

void cEstFieldEditors::fillStations(int linePosition)
{
    cControlState &st = m_win.Form().C(EstCtl::cobStation);
    QStringList list{QString()};
    m_stationPos.clear();
    if (linePosition >= 0 && linePosition < gRailLines.size()) {
        const QList<RailStation> &stations = gRailLines.at(linePosition).Stations;
        for (int p = 0; p < stations.size(); ++p)
            if (!stations.at(p).駅名.isEmpty()) {
                list << stations.at(p).駅名;
                m_stationPos << p;
            }
    }
    st.List = list;
    if (list.size() > 1 && st.Enabled) {
        st.ListIndex = 1;
        st.Text = list.at(1);
    } else {
        st.ListIndex = -1;
        st.Text.clear();
    }
    m_win.Refresh();
}

void cEstFieldEditors::ShowInterceptCombo(QLineEdit *box, QComboBox *combo)
{
    if (!box || !combo || m_win.Form().MasterCallType == 2)
        return;
    if (combo->objectName() == EstCtl::cobTrain) {
        // The line list holds the named lines of the table in order; each entry keeps its table position.
        m_linePos.clear();
        for (int p = 0; p < gRailLines.size(); ++p)
            if (!gRailLines.at(p).沿線名.isEmpty())
                m_linePos << p;
    }
    m_win.TabOrder().ReplaceTab(box, combo);
    cControlState &c = m_win.Form().C(combo->objectName());
    c.Tag = box->objectName();
    c.Text = box->text();
    c.ListIndex = int(c.List.indexOf(c.Text));
    m_win.Refresh();
    KeepRoom(box, true);
    cDropDownEditor::PlaceOver(combo, box);
}

QLineEdit *cEstFieldEditors::FindInterceptedTextBox(QComboBox *combo) const
{
    if (!combo || !m_win.Form().Has(combo->objectName()))
        return nullptr;
    const QString name = m_win.Form().C(combo->objectName()).Tag;
    return name.isEmpty() ? nullptr : m_win.Widgets().As<QLineEdit>(name);
}

void cEstFieldEditors::HideInterceptCombo(QComboBox *combo)
{
    if (!combo || m_handing || (m_dropEditor && m_dropEditor->Handing()))
        return;
    m_handing = true;
    if (QLineEdit *box = FindInterceptedTextBox(combo)) {
        m_win.TabOrder().ReturnTab(box, combo);
        const QString value = combo->currentText();
        const int index = cDropDownEditor::ChosenEntry(combo);
        const QString name = box->objectName();
        int tag = index;
        if (EstCtl::txtTrain.IndexOf(name) >= 0)
            tag = index >= 1 && index <= m_linePos.size() ? m_linePos.at(index - 1) + 1 : 0;
        else if (EstCtl::txtStation.IndexOf(name) >= 0)
            tag = index >= 1 && index <= m_stationPos.size() ? m_stationPos.at(index - 1) + 1 : 0;
        cControlState &c = m_win.Form().C(name);
        c.Tag = QString::number(tag);
        c.Text = value;
        m_win.Refresh();
        box->show();
        KeepRoom(box, false);
    }
    combo->hide();
    m_handing = false;
}

void cEstFieldEditors::cobTrain_Click(int index)
{
    auto *train = m_win.Widgets().As<QComboBox>(EstCtl::cobTrain);
    QLineEdit *box = FindInterceptedTextBox(train);
    if (!train || !box)
        return;
    const int row = EstCtl::txtTrain.IndexOf(box->objectName());
    cControlState &station = m_win.Form().C(EstCtl::txtStation(row));
    if (!train->currentText().isEmpty()) {
        if (index < 0 || train->itemText(index) != train->currentText())
            index = train->findText(train->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        const int position = index >= 1 && index <= m_linePos.size() ? m_linePos.at(index - 1) : -1;
        if (position < 0)
            return;
        fillStations(position);
        const cControlState &st = m_win.Form().C(EstCtl::cobStation);
        station.Text = st.Text;
        station.Tag = st.ListIndex >= 1 ? QString::number(m_stationPos.at(st.ListIndex - 1) + 1) : QStringLiteral("-1");
        station.ForeColor = EstColor::WindowText();
        station.BackColor = EstColor::Open();
        station.Enabled = true;
    } else {
        station.Text.clear();
        station.Tag = QStringLiteral("-1");
        station.ForeColor = EstColor::GreyText();
        station.BackColor = EstColor::Locked();
        station.Enabled = false;
    }
    m_win.Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// Header: dates and class

bool cEstFieldEditors::checkDateBox(const QString &name)
{
    const R::Check c = R::CheckDateBox(text(name));
    if (!c.ok) {
        m_checking = true;
        Prompt::MsgBox(c.message, Mb::OKOnly | c.style, c.title);
        m_checking = false;
        return false;
    }
    setText(name, c.value);
    return true;
}

void cEstFieldEditors::HenshubiUpdate(bool stamp)
{
    const qint32 no = qint32(Vb::NumberOf(text(EstCtl::txtBukkenNo)));
    if (no < 1)
        return;
    const bool ok = Err::Catch(
        [&] {
            if (const std::optional<QString> stored = cEstStore::StampEdited(qint64(no), stamp)) {
                const QDate d = QDate::fromString(stored->left(10), QStringLiteral("yyyy/MM/dd"));
                setText(EstCtl::txtHDate, d.isValid() ? d.toString(QStringLiteral("yy/MM/dd")) : *stored);
            }
        },
        [](const TvError &) {});
    if (ok && m_win.Form().MasterCallType == 0)
        m_win.popMenu_Refresh_Click();
}

void cEstFieldEditors::cobClass_Click()
{
    cEstFormState &f = m_win.Form();
    const int index = f.ListIndex(EstCtl::cobClass);
    if (f.mEventLockClass || index == f.mBunruiIndex)
        return;
    const QString title = QStringLiteral("物件分類設定");
    if (text(EstCtl::txtBukkenNo).isEmpty()) {
        f.mEventLockClass = true;
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        f.SetListIndex(EstCtl::cobClass, 0);
        m_win.Refresh();
        f.mEventLockClass = false;
        return;
    }
    const QColor back = f.C(EstCtl::cobClass).BackColor, fore = f.C(EstCtl::cobClass).ForeColor;
    f.ColourClassBox(index);
    m_win.Refresh();
    const int answer = Prompt::MsgBox(R::ClassQuestion(index), Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title);
    if (answer == Mb::Yes) {
        if (index == 0 && f.mBunruiIndex == 3)
            setText(EstCtl::txtTDate, Clock::Today().toString(QStringLiteral("yy/MM/dd")));
    } else {
        f.mEventLockClass = true;
        f.SetListIndex(EstCtl::cobClass, f.mBunruiIndex);
        f.C(EstCtl::cobClass).BackColor = back;
        f.C(EstCtl::cobClass).ForeColor = fore;
        m_win.Refresh();
        f.mEventLockClass = false;
    }
    f.mBunruiIndex = qint16(f.ListIndex(EstCtl::cobClass));
}

void cEstFieldEditors::cmbSyubetu_Click()
{
    cEstFormState &f = m_win.Form();
    const int index = f.ListIndex(EstCtl::cmbSyubetu);
    if (index < 0 || index == f.mSyubetu)
        return;
    if (cEstModified::IsRecordModified(m_win.Context(), f.mEditMode) &&
        !ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。"))) {
        f.SetListIndex(EstCtl::cmbSyubetu, f.mSyubetu);
        m_win.Refresh();
        return;
    }
    f.mSyubetu = index;
    m_win.ApplySyubetu(-1);
    f.mEditMode = 1;
    cEstModes::SetupEditMode(m_win.Context(), -1, -1);
    m_win.Refresh();
}

namespace {
void SwitchLook(cControlState &c, bool on, const char *onText, const char *offText)
{
    c.Checked = on;
    c.Text = QString::fromUtf8(on ? onText : offText);
    c.BackColor = BgrColor(on ? 0xC0C0FF : 0x80FF80);
}
} // namespace

void cEstFieldEditors::rbnAdPermit_Click(bool value)
{
    cEstFormState &f = m_win.Form();
    SwitchLook(f.C(EstCtl::rbnAdPermit), value, "広告可", "広告不可");
    m_win.Refresh();
    if (!value && f.Checked(EstCtl::RbnHpUp))
        if (auto *hp = m_win.Widgets().As<cRibbon>(EstCtl::RbnHpUp))
            hp->SetValue(false); // its click asks the HP question
}

void cEstFieldEditors::rbnPortalUp_Click(bool value)
{
    SwitchLook(m_win.Form().C(EstCtl::rbnPortalUp), value, "ﾎﾟｰﾀﾙ公開", "ﾎﾟｰﾀﾙ未公開");
    m_win.Refresh();
}

void cEstFieldEditors::RbnHpUp_Click(bool &value)
{
    cEstFormState &f = m_win.Form();
    SwitchLook(f.C(EstCtl::RbnHpUp), value, "ＨＰ公開", "ＨＰ未公開");
    m_win.Refresh();
    if (f.mEventLockHpUp)
        return;
    auto slotRibbons = [&](bool on, bool skipFixed) {
        for (int i = 0; i < 11; ++i) {
            const QString name = EstCtl::spHP(i);
            if (!f.Has(name) || (skipFixed && (i == 0 || i == 3 || i == 9 || i == 10)))
                continue;
            f.SetRibbon(name, on);
        }
    };
    const QString title = QStringLiteral("HP公開");
    if (!value) {
        const int answer = Prompt::MsgBox(
            QStringLiteral("この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像が非公開に設定されます。"),
            Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title);
        if (answer == Mb::Yes) {
            slotRibbons(false, false);
            f.Slots.SetAllSlotPublish(false);
        } else {
            f.mEventLockHpUp = true;
            value = true;
            SwitchLook(f.C(EstCtl::RbnHpUp), true, "ＨＰ公開", "ＨＰ未公開");
            f.mEventLockHpUp = false;
        }
        m_win.Refresh();
        return;
    }
    // Switched on: nothing is asked when an image the property publishes is stored already.
    bool published = false;
    const qint32 no = qint32(Vb::NumberOf(text(EstCtl::txtBukkenNo)));
    if (no > 0)
        Err::Catch(
            [&] {
                QList<int> candidates;
                for (int page = 0; page < 2; ++page)
                    for (int col = 0; col < 2; ++col)
                        if (f.Slots.mMadoriKokai[page][col])
                            candidates << cImageSlots::GetMadoriSlotNumber(page, col);
                for (int page = 0; page < f.Slots.mPhotoKokai.size(); ++page)
                    for (int col = 0; col < 5; ++col)
                        if (f.Slots.mPhotoKokai[page][col])
                            candidates << cImageSlots::GetPhotoSlotNumber(page, col);
                if (f.Slots.mMovieKokai)
                    candidates << 10;
                published = cEstStore::HasImageIn(no, candidates);
            },
            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    if (!published && Prompt::MsgBox(QStringLiteral("全ての画像を公開に設定しますか？"),
                                     Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) == Mb::Yes) {
        slotRibbons(true, true);
        f.Slots.SetAllSlotPublish(true);
    }
    m_win.Refresh();
}

void cEstFieldEditors::rbnBukkenKoukai_Click(int index, bool value)
{
    cEstFormState &f = m_win.Form();
    f.mAfterKoukaiOption = index;
    static const quint32 chosen[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF};
    for (int i = 0; i < 4; ++i) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(i));
        if (value && i != index)
            r.Checked = false; // one level of the group at a time
        r.BackColor = BgrColor(0xC0FFC0);
        r.ForeColor = QColor(Qt::black);
    }
    if (value) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(index));
        r.Checked = true;
        r.BackColor = BgrColor(chosen[index]);
        if (index == 3)
            r.ForeColor = QColor(Qt::white);
        auto each = [&](EstCtl::ControlArray ribbons, const std::function<void(const QString &)> &act) {
            for (int i = 0; i < 11; ++i)
                if (const QString name = ribbons(i); f.Has(name))
                    act(name);
        };
        if (index == 2) {
            each(EstCtl::spKaiin, [&](const QString &n) { f.SetRibbon(n, true); });
            f.Slots.SetAllSlotKaiin(true);
        } else if (index == 3) {
            each(EstCtl::spKaiin, [&](const QString &n) { f.SetRibbon(n, false); });
            f.Slots.SetAllSlotKaiin(false);
            each(EstCtl::spHP, [&](const QString &n) {
                if (f.C(n).Enabled)
                    f.SetRibbon(n, false);
            });
            f.Slots.SetAllSlotPublish(false);
        } else {
            each(EstCtl::spKaiin, [&](const QString &n) { f.C(n).Enabled = true; });
        }
    }
    m_win.Refresh();
}

void cEstFieldEditors::pbTDate_Click()
{
    setText(EstCtl::txtTDate, Clock::Today().toString(QStringLiteral("yy/MM/dd")));
}

void cEstFieldEditors::pbKDate_Click(int index)
{
    cEstFormState &f = m_win.Form();
    const int days = m_win.Settings().KakuninYotei;
    const QDate today = Clock::Today();
    const QString no = text(EstCtl::txtBukkenNo);
    if (!no.isEmpty()) {
        QDate next = today.addDays(days);
        if (index == 1) {
            const QDate from =
                QDate::fromString(SysLib::ReiwaToGregorian(text(EstCtl::txtKDate(0)), QStringLiteral("yyyy/mm/dd")),
                                  QStringLiteral("yyyy/MM/dd"));
            if (!from.isValid())
                return;
            next = from.addDays(days);
        }
        bool written = false;
        Err::Catch(
            [&] {
                written = cEstStore::SaveKakuninDates(
                    qint64(Vb::NumberOf(no)),
                    index == 0 ? std::optional(today.toString(QStringLiteral("yy/MM/dd"))) : std::nullopt,
                    next.toString(QStringLiteral("yyyy/MM/dd")));
            },
            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
        if (written) {
            // This window's own write: its next save is no overwrite of another computer's.
            QHash<QString, QVariant> own{{QStringLiteral("確認予定日"), next.toString(QStringLiteral("yyyy/MM/dd"))}};
            if (index == 0)
                own.insert(QStringLiteral("確認日"), today.toString(QStringLiteral("yy/MM/dd")));
            f.ReadRows.Follow(QStringLiteral("B_物件"), own);
            if (index == 0)
                setText(EstCtl::txtKDate(0), today.toString(QStringLiteral("yy/MM/dd")));
            setText(EstCtl::txtKDate(1), next.toString(QStringLiteral("yy/MM/dd")));
            setText(EstCtl::txtHDate, today.toString(QStringLiteral("yy/MM/dd")));
            if (f.MasterCallType == 0)
                m_win.popMenu_Refresh_Click();
        }
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("確認日"), QStringLiteral("物件マスタ"),
                           QStringLiteral("物件No-") + no);
    } else if (f.mEditMode == 1) {
        if (index == 0)
            setText(EstCtl::txtKDate(0), today.toString(QStringLiteral("yy/MM/dd")));
        setText(EstCtl::txtKDate(1), today.addDays(days).toString(QStringLiteral("yy/MM/dd")));
    } else {
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("物件情報登録"));
    }
    m_win.RefreshKakuninDateState();
}

void cEstFieldEditors::pbHistory_Click()
{
    cEstFormState &f = m_win.Form();
    const qint32 no = qint32(std::lround(Vb::GeneralNumber(text(EstCtl::txtBukkenNo))));
    dPriceHistoryEx dialog(m_win.Context().svc.session);
    dialog.SetBukkenNo(no);
    dialog.SetPriceAttribute(2);
    dialog.SetOldPrice(mPriceHistory::PriceValue(f.C(EstCtl::pbHistory).Tag));
    dialog.SetNewPrice(mPriceHistory::PriceValue(text(EstCtl::txtKakaku)));
    dialog.SetShowMode(f.MasterCallType == 2 ? 1 : 0);
    dialog.ShowDlg();
    if (dialog.ShowResult()) {
        const double price = dialog.NewPrice();
        // The tag takes the price in the box, so the register step offers no history row for this change.
        f.C(EstCtl::pbHistory).Tag = price > 0 ? R::PlainText(price) : QString();
        setText(EstCtl::txtKakaku, price > 0 ? mPriceHistory::PriceText(price) : QString());
        if (QWidget *box = m_win.Widgets().W(EstCtl::txtKakaku))
            box->setFocus(Qt::OtherFocusReason);
    }
    f.C(EstCtl::pbHistory).BackColor =
        mDbUtilities::CountPriceHistory(no, 2) > 0 ? EstColor::Yellow() : EstColor::ButtonFace();
    m_win.Refresh();
    HenshubiUpdate(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Kinds: the item combo and the special-selection check list

void cEstFieldEditors::installKinds()
{
    cEstWidgets &w = m_win.Widgets();
    if (auto *item = w.As<QComboBox>(EstCtl::cmbSyumoku))
        connect(item, &QComboBox::editTextChanged, this, [item] {
            QString none;
            mShellTv::StripForbiddenInControl(item, none, 0);
        });
    for (int i = 0; i < 4; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbSyubetu(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbSyubetu_Click(i); });
    cVFCheckGrid *grid = m_win.CheckGridSyubetu();
    if (!grid)
        return;
    connect(grid, &cVFCheckGrid::ItemChecked, this, [this](QString &, bool &) { ofgSyubetu_ItemChecked(); });
    connect(grid, &cVFCheckGrid::ExitFocus, this, [this, grid](short &key, short &shift) {
        if (QWidget *list = grid->SourceVSFlexGridL())
            m_win.TabOrder().EnterFocus(list, key, shift);
    });
}

void cEstFieldEditors::SetCheckGridColumns(cVFCheckGrid *grid, const QString &key)
{
    if (!grid)
        return;
    // The image slots' redraw pass would run under the modal dialog.
    IEstMediaSlots *media = m_win.MediaSlots();
    if (media)
        media->SetTimerEnabled(false);
    m_win.setEnabled(false);
    qint32 count = grid->ColumnCount();
    dColumnsSet dialog;
    if (dialog.OpenDlg(count) == 0) {
        cWaitCursor wait;
        grid->SetColumnCount(count);
        grid->Refresh();
        IniFile::WriteString(cEstSettingsPaths::Current().SysDat, QStringLiteral("CheckCols-1"), key,
                             QString::number(count));
    }
    m_win.setEnabled(true);
    if (media)
        media->SetTimerEnabled(true);
}

void cEstFieldEditors::ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                                           const QString &backButton, QWidget *syncBox)
{
    m_win.setEnabled(false);
    dVFCheckWin2 &win = cSingleWindow<dVFCheckWin2>::Get();
    win.SetSourceCheckGrid(grid);
    win.SetSyncTextBox(syncBox);
    win.SetSyncpbBack(m_win.Widgets().As<QPushButton>(backButton));
    win.SetBasehWnd(base);
    if (base)
        win.SetBackgroundColor(base->palette().color(base->backgroundRole()));
    win.SetTitle(title);
    win.SetSystemDataFile(cEstSettingsPaths::Current().SysDat);
    win.SetSectionName(QStringLiteral("CheckCols-1"));
    win.SetBaseKeyName(key);
    win.ShowDlg(&m_win);
    m_win.setEnabled(true);
}

void cEstFieldEditors::SetCheckUndoEnabled(bool enabled, const QString &backButton)
{
    if (cSingleWindow<dVFCheckWin2>::IsLoaded())
        cSingleWindow<dVFCheckWin2>::Get().SetSyncpbBackEnabled(enabled);
    cEstFormState &f = m_win.Form();
    if (f.Has(backButton)) {
        f.C(backButton).Enabled = enabled;
        m_win.Refresh();
    }
    // The enlarged window sets the button itself, past the form state.
    if (QWidget *b = m_win.Widgets().W(backButton))
        b->setEnabled(enabled);
}

void cEstFieldEditors::ofgSyubetu_ItemChecked()
{
    cVFCheckGrid *grid = m_win.CheckGridSyubetu();
    if (cSingleWindow<dVFCheckWin2>::IsLoaded() && grid && cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid() == grid)
        cSingleWindow<dVFCheckWin2>::Get().RefreshChecked();
    SetCheckUndoEnabled(false, EstCtl::pbSyubetu(3));
}

void cEstFieldEditors::pbSyubetu_Click(int index)
{
    cVFCheckGrid *grid = m_win.CheckGridSyubetu();
    if (!grid)
        return;
    const QString key = QStringLiteral("Syubetu") + QString::number(m_win.Form().mSyubetu >= 3 ? 1 : 0);
    cEstFormState &f = m_win.Form();
    switch (index) {
    case 0:
        SetCheckGridColumns(grid, key);
        grid->SetFocus();
        return;
    case 1: {
        cControlState &b = f.C(EstCtl::pbSyubetu(1));
        b.Enabled = false;
        m_win.Refresh();
        ShowCheckGridWindow(grid, QStringLiteral("特選"), key, m_win.Widgets().W(EstCtl::frSyubetu),
                            EstCtl::pbSyubetu(3), nullptr);
        b.Enabled = true;
        m_win.Refresh();
        return;
    }
    case 2: {
        const QString code = grid->ShortCheckCode();
        if (code.contains(QLatin1Char('1'))) {
            if (Prompt::MsgBox(
                    QStringLiteral(
                        "特選チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                    Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("特選一括クリア")) != Mb::Yes)
                return;
            // A fully checked list keeps the undo code of an earlier partial clear.
            if (code.contains(QLatin1Char('0')))
                grid->SetUndoCheckCode(grid->CheckCode());
            grid->UncheckAll();
        } else {
            grid->CheckAll();
        }
        ofgSyubetu_ItemChecked();
        SetCheckUndoEnabled(true, EstCtl::pbSyubetu(3));
        return;
    }
    case 3:
        grid->Undo();
        ofgSyubetu_ItemChecked();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Detail boxes with a rule of their own

void cEstFieldEditors::installDetailBoxes()
{
    cEstWidgets &w = m_win.Widgets();
    auto enterMoves = [this](QWidget *field, Qt::KeyboardModifiers mods) {
        short key = 13;
        short shift = (mods & Qt::ShiftModifier) ? 1 : 0;
        m_win.TabOrder().EnterFocus(field, key, shift);
    };
    const std::pair<QString, AsciiField> filtered[] = {{EstCtl::cobHiki, AsciiField::PickOnly},
                                                       {EstCtl::txtBusStpDs, AsciiField::WholeNumber},
                                                       {EstCtl::txtGakkuKyori(0), AsciiField::WholeNumber},
                                                       {EstCtl::txtGakkuKyori(1), AsciiField::WholeNumber}};
    for (const auto &[name, kind] : filtered)
        if (QWidget *box = w.W(name))
            connect(cAsciiKeyFilter::Install(box, kind), &cAsciiKeyFilter::EnterPressed, this, enterMoves);
    // The part of the month is picked, not typed; Backspace still takes it away.
    if (auto *hiki = w.As<QComboBox>(EstCtl::cobHiki); hiki && !hiki->isEditable())
        hiki->installEventFilter(this);
    for (EstCtl::Control name : {EstCtl::txtBusStpTm, EstCtl::txtGakkuKyori(0), EstCtl::txtGakkuKyori(1),
                                 EstCtl::cmbMadori(0), EstCtl::cmbMadori(1)})
        if (QWidget *box = w.W(name))
            box->installEventFilter(this);
    for (EstCtl::Control name : {EstCtl::cmbTantousha, EstCtl::cobRank, EstCtl::cmbMadori(0), EstCtl::cmbMadori(1)})
        if (auto *combo = w.As<QComboBox>(name)) {
            combo->installEventFilter(this);
            m_dropLists.insert(combo, name);
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, this, [combo] {
                    QString none;
                    mShellTv::StripForbiddenInControl(combo, none, 0);
                });
        }
}

void cEstFieldEditors::refillRankList(const QString &name, int list)
{
    auto *combo = m_win.Widgets().As<QComboBox>(name);
    if (!combo)
        return;
    if (EstCtl::cmbMadori.IndexOf(name) >= 0) {
        // Opening the list counts as taking the focus for its colour.
        if (m_win.Form().MasterCallType != 2) {
            m_win.Form().C(name).BackColor = BgrColor(0xFFFFA0);
            m_win.Refresh();
        }
        return;
    }
    mShellTv::FillRankCombo(combo, list);
    cControlState &c = m_win.Form().C(name);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    c.List = items;
    c.Text = combo->currentText();
    c.ListIndex = int(items.indexOf(c.Text));
    m_win.Refresh();
}

bool cEstFieldEditors::arrayFocus(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const QString name = watched->objectName();
    const bool plan = EstCtl::cmbMadori.IndexOf(name) >= 0;
    if (!plan && EstCtl::txtGakkuKyori.IndexOf(name) < 0)
        return false;
    cEstFormState &f = m_win.Form();
    auto *fe = static_cast<QFocusEvent *>(event);
    if (event->type() == QEvent::FocusIn) {
        if (f.MasterCallType != 2)
            f.C(name).BackColor = BgrColor(0xFFFFA0);
    } else if (fe->reason() != Qt::PopupFocusReason) {
        if (plan) {
            // The two copies of the layout on the two frames show one value.
            const QString other = EstCtl::cmbMadori(name == EstCtl::cmbMadori(0) ? 1 : 0);
            f.SetListIndex(other, f.ListIndex(name));
        }
        f.C(name).BackColor = EstColor::Open();
    }
    m_win.Refresh();
    return true;
}

void cEstFieldEditors::switchCaptions()
{
    cEstFormState &f = m_win.Form();
    SwitchLook(f.C(EstCtl::rbnAdPermit), f.Checked(EstCtl::rbnAdPermit), "広告可", "広告不可");
    SwitchLook(f.C(EstCtl::rbnPortalUp), f.Checked(EstCtl::rbnPortalUp), "ﾎﾟｰﾀﾙ公開", "ﾎﾟｰﾀﾙ未公開");
    SwitchLook(f.C(EstCtl::RbnHpUp), f.Checked(EstCtl::RbnHpUp), "ＨＰ公開", "ＨＰ未公開");
    static const quint32 chosen[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF};
    for (int i = 0; i < 4; ++i) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(i));
        r.BackColor = BgrColor(r.Checked ? chosen[i] : 0xC0FFC0);
        r.ForeColor = QColor(r.Checked && i == 3 ? Qt::white : Qt::black);
    }
    m_win.Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout by kind: the field groups one at a time

bool cEstFieldEditors::ShowFieldGroup(const QString &operation, bool show)
{
    cEstWidgets &w = m_win.Widgets();
    const bool editing = show && m_win.Form().MasterCallType != 2;
    for (const EstTypeLayout::Group &g : EstTypeLayout::Groups()) {
        if (g.operation != operation)
            continue;
        auto apply = [&](const QString &name, bool visible) {
            if (QWidget *c = w.W(name))
                c->setVisible(visible);
        };
        for (const QString &c : g.controls)
            apply(c, show);
        for (int l : g.labels)
            apply(EstCtl::labBukken(l), show);
        for (const QString &c : g.edit + g.editOnly)
            apply(c, editing);
        return true;
    }
    return false;
}

void cEstFieldEditors::ShowCustomButtons(bool show)
{
    for (const QString &name : EstTypeLayout::CustomButtons())
        if (QWidget *b = m_win.Widgets().W(name))
            b->setVisible(show);
}

// ---------------------------------------------------------------------------------------------------------------
// Placing lists

void cEstFieldEditors::PlaceAutoCompleteList(QWidget *list, QWidget *box)
{
    PlaceDropDownList(list, box, box);
}

void cEstFieldEditors::PlaceDropDownList(QWidget *list, QWidget *alignBox, QWidget *belowBox)
{
    if (!list || !alignBox || !belowBox || !list->parentWidget())
        return;
    QWidget *parent = list->parentWidget();
    const int x = parent->mapFromGlobal(alignBox->mapToGlobal(QPoint(0, 0))).x();
    const int y = parent->mapFromGlobal(belowBox->mapToGlobal(QPoint(0, 0))).y() + alignBox->height();
    list->move(x, y);
}

// ---------------------------------------------------------------------------------------------------------------
// The shared drop-down editor

void cEstFieldEditors::ShowDropDownEditor(QLineEdit *box)
{
    if (!box || !m_dropEditor || m_win.Form().MasterCallType == 2)
        return;
    const R::DropChoices choices = R::Choices(box->objectName(), m_win.Form().mSyubetu, Clock::Today().year());
    KeepRoom(box, true);
    m_dropEditor->Serve(box, EstDropChoices::Of(choices));
}

QLineEdit *cEstFieldEditors::GetDropDownTarget() const
{
    return m_dropEditor ? m_dropEditor->Target() : nullptr;
}

void cEstFieldEditors::HideDropDownEditor()
{
    if (!m_dropEditor)
        return;
    QLineEdit *served = m_dropEditor->Target();
    m_dropEditor->HandBack(
        [](const QString &name, const QString &text) { return R::IsYearBox(name) ? R::YearEntryValue(text) : text; },
        [this](QLineEdit *box, const QString &value) {
            const QString name = box->objectName();
            setText(name, value);
            if (name == EstCtl::txtHeyasuu(0))
                setText(EstCtl::txtHeyasuu(1), value);
            else if (name == EstCtl::txtHeyasuu(1))
                setText(EstCtl::txtHeyasuu(0), value);
        });
    if (served && served->isVisible())
        KeepRoom(served, false);
}

bool cEstFieldEditors::EndEdit()
{
    cEstWidgets &w = m_win.Widgets();
    QWidget *detail = w.W(EstCtl::VSViewPort1);
    // The field the user is in: the box under the drop-down or a transport combo stands for it.
    m_leftField = nullptr;
    if (QWidget *now = QApplication::focusWidget(); now && detail && detail->isAncestorOf(now)) {
        QWidget *field = now;
        if (now == m_drop)
            field = GetDropDownTarget();
        else if (auto *combo = qobject_cast<QComboBox *>(now); combo && IsInterceptCombo(combo->objectName()))
            field = FindInterceptedTextBox(combo);
        m_leftField = field ? field : now;
    }
    if (m_drop && m_drop->isVisible() && GetDropDownTarget()) {
        if (!checkDropDown()) {
            m_drop->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Hidden with the focus, the drop-down would pass it on to the next field, which opens it again.
        if (m_drop->hasFocus())
            m_drop->clearFocus();
        if (m_drop->isVisible())
            HideDropDownEditor();
    }
    for (EstCtl::Control name : {EstCtl::cobTrain, EstCtl::cobStation, EstCtl::cobBus, EstCtl::cobWalk, EstCtl::cobCar})
        if (auto *combo = w.As<QComboBox>(name); combo && combo->isVisible()) {
            if (combo->hasFocus())
                combo->clearFocus();
            if (combo->isVisible())
                HideInterceptCombo(combo);
        }
    // The field the user was in is left as a click on a button that takes the focus would leave it: its leaving
    // work runs and it no longer shows the focus colour and the caret. A refused date keeps it and the command.
    if (QWidget *field = QApplication::focusWidget(); field && detail && detail->isAncestorOf(field)) {
        m_leaveRefused = false;
        field->clearFocus();
        if (m_leaveRefused)
            return false;
    }
    return true;
}

void cEstFieldEditors::ReturnToLeftField()
{
    QWidget *field = m_leftField;
    m_leftField = nullptr;
    if (!field || !m_win.isVisible() || !field->isVisible() || !field->isEnabled())
        return;
    field->setFocus(Qt::OtherFocusReason);
}

bool cEstFieldEditors::checkDropDown()
{
    return !m_dropEditor || m_dropEditor->Check(dropCheck());
}

// ---------------------------------------------------------------------------------------------------------------
// Form state

QString cEstFieldEditors::text(const QString &name) const
{
    return m_win.Form().Has(name) ? m_win.Form().Text(name) : QString();
}

void cEstFieldEditors::setText(const QString &name, const QString &value)
{
    if (!m_win.Form().Has(name) || m_win.Form().Text(name) == value)
        return;
    m_win.Form().SetText(name, value);
    m_win.Refresh();
    // The form's push sets texts without signals: the box's own change work runs here.
    onChanged(name);
}
