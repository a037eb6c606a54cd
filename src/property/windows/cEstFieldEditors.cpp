/*
 * Runs the editing behaviour of the property fields: key filtering, reformatting on entry and on
 * leaving, derived figures, and combos laid over text boxes while they are edited. The constructor
 * looks widgets up by name and hooks signals and event filters to them; eventFilter then sends
 * focus changes to onFocusIn and onFocusOut, and Enter arrives through the key filters. Values are
 * written to the shared form state and pushed to the widgets by the host's Refresh, so setText
 * runs the change work itself. EndEdit closes whatever edit is open and returns false when a value
 * is refused; ReturnToLeftField can then put the focus back.
 */
#include "property/windows/cEstFieldEditors.h"

#include "contracts/EstNeighbours.h"
#include "core/Clock.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "property/EstControls.h"
#include "property/EstFieldRules.h"
#include "property/cEstContext.h"
#include "property/cEstLoad.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "ui/EstDropChoices.h"
#include "ui/FocusLeaves.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cDropDownEditor.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace R = EstFieldRules;

namespace {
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
    // Modifiers are not looked at, so Alt+Down is caught by the plain Down test. Down counts even
    // when it merely steps through the entries.
    return key == Qt::Key_F4 || key == Qt::Key_Down;
}

// The area boxes and the caption each resets (0: none).
struct Area
{
    EstCtl::Control name;
    // Index into labBukken of the label that shows the converted area.
    int caption;
};
constexpr Area kAreas[] = {{EstCtl::txtTochiMen, 156},
                           {EstCtl::txtSenyuuMen, 154},
                           {EstCtl::txtTateMen, 155},
                           {EstCtl::txtShidoMen, 0},
                           {EstCtl::txtBaruMen, 0}};

// Gives three kinds of answer: -1 for a box that is no area box, 0 for an area box without a
// caption, otherwise the caption index. txtShidoMen gives 0, txtTateMen gives 155 and txtKakaku
// gives -1.
int CaptionOf(const QString &name)
{
    for (const Area &a : kAreas)
        if (name == a.name)
            return a.caption;
    return -1;
}

bool IsArea(const QString &name)
{
    // The test is >= 0 and not > 0, so that txtShidoMen and txtBaruMen, which have no caption,
    // still get their tsubo entries converted.
    return CaptionOf(name) >= 0;
}

// The key filter class of the amount and area boxes.
struct Filtered
{
    EstCtl::Control name;
    AsciiField kind;
};
// A row here brings more than the key filter: installFilters also hooks the box's Enter, its focus
// events and its text changes.
constexpr Filtered kFiltered[] = {
    {EstCtl::txtKakaku, AsciiField::DecimalNumber},     {EstCtl::txtTuboTanka, AsciiField::DecimalNumber},
    {EstCtl::txtNensyuu, AsciiField::DecimalNumber},    {EstCtl::txtRimawari, AsciiField::DecimalNumber},
    {EstCtl::txtKanrihi, AsciiField::WholeNumber},      {EstCtl::txtSyuzenhi, AsciiField::WholeNumber},
    {EstCtl::txtParkingPrice, AsciiField::WholeNumber}, {EstCtl::txtTochiMen, AsciiField::AreaWithT},
    {EstCtl::txtSenyuuMen, AsciiField::AreaWithT},      {EstCtl::txtShidoMen, AsciiField::AreaWithT},
    {EstCtl::txtTateMen, AsciiField::AreaWithT},        {EstCtl::txtBaruMen, AsciiField::AreaWithT},
};

} // namespace

cEstFieldEditors::cEstFieldEditors(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host)
    : m_w(widgets), m_s(state), m_host(host)
{
    // The lookup has to come before installFilters, which builds the drop-down editor on m_drop
    // and leaves that step out when it is null.
    m_drop = m_w.As<QComboBox>(kDrop);
    installFilters();
    installTransport();
    installAutoComplete();
    installNameAndAddress();
    installKinds();
    installDetailBoxes();
}

void cEstFieldEditors::installFilters()
{
    cEstWidgets &w = m_w;
    for (const Filtered &f : kFiltered) {
        auto *box = w.As<QLineEdit>(f.name);
        // A name without a matching widget is skipped, here and in the lookups below, so a missing
        // field costs its own behaviour and nothing else.
        if (!box)
            continue;
        auto *filter = cAsciiKeyFilter::Install(box, f.kind);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *field, Qt::KeyboardModifiers mods) { onEnter(field, mods); });
        box->installEventFilter(this);
        // The name is copied into the slot, because onChanged works by field name and textChanged
        // does not tell which box sent it.
        const QString name = box->objectName();
        connect(box, &QLineEdit::textChanged, this, [this, name] { onChanged(name); });
    }
    // Enter in the number box, or in the code box, loads the property it names.
    if (auto *no = w.As<QLineEdit>(EstCtl::txtBukkenNo))
        connect(cAsciiKeyFilter::Install(no, AsciiField::WholeNumber), &cAsciiKeyFilter::EnterPressed, this,
                [this] { m_host.Command([this] { cEstLoad::txtBukkenNo_KeyDown(m_s.ctx, 13); }); });
    if (auto *code = w.As<QLineEdit>(EstCtl::txtBukkenCode))
        connect(cAsciiKeyFilter::Install(code, AsciiField::SqlText), &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *, Qt::KeyboardModifiers mods) {
                    // Shift is read here and captured by value, since the inner function has no
                    // access to the key event's modifiers.
                    const bool shift = mods & Qt::ShiftModifier;
                    m_host.Command([this, shift] { cEstLoad::txtBukkenCode_KeyDown(m_s.ctx, 13, shift); });
                });
    // The date boxes get no textChanged hook: a half-typed date is not judged, and the check runs
    // on Enter and on leaving.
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
    // QComboBox::activated is sent for a choice made by the user, not for an index set by code, so
    // filling the form does not run the click handler.
    if (auto *c = w.As<QComboBox>(EstCtl::cobClass))
        connect(c, &QComboBox::activated, this, [this] { cobClass_Click(); });
    // The value travels by reference, so whatever the handler writes into it is seen by the sender
    // of Click.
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
    // Without the combo no editor is made, which is why the methods below test m_dropEditor before
    // using it.
    if (!m_drop)
        return;
    // The tab order is given as a function and not as a reference, so m_s.tabOrder is read at the
    // time of use. It must be set by then, as it is dereferenced without a test.
    m_dropEditor = new cDropDownEditor(
        m_drop, [this]() -> cTabOrder & { return *m_s.tabOrder; },
        [this](const QString &name) { return m_w.As<QLineEdit>(name); },
        [](cAsciiCode &a, const QString &name) {
            // One combo serves many boxes, so the keys it accepts are chosen by the name of the
            // box it stands for. A name that matches no branch leaves the filter's field kind
            // untouched.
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
    // Enter uses the same checker as leaving the drop-down, so both ways out accept and refuse the
    // same entries.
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
        // No verdict: boxes that are neither year nor month boxes have no rule of their own here.
        return std::nullopt;
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool cEstFieldEditors::eventFilter(QObject *watched, QEvent *event)
{
    if (nameKey(watched, event) || listKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched->objectName() == EstCtl::cmbSyumoku) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *item = static_cast<QComboBox *>(watched);
        // With the list open, Enter has to reach the combo so that it takes the highlighted entry;
        // with the list closed it moves to the next field. Ctrl and Alt combinations are passed
        // through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !item->view()->isVisible()) {
            m_s.tabOrder->NextSetFocus(item);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched->objectName() == EstCtl::cobHiki) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *hiki = static_cast<QComboBox *>(watched);
        // In a pick-only combo these keys go back to the first entry. The key is swallowed even
        // when the combo is disabled or empty; an editable combo keeps its normal deleting.
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !hiki->isEditable()) {
            if (hiki->isEnabled() && hiki->count() > 0)
                hiki->setCurrentIndex(0);
            return true;
        }
    }
    // An event filter runs before the widget handles the event, so the list is refilled in time
    // for the popup that this press or key opens.
    if (const auto it = m_dropLists.constFind(watched); it != m_dropLists.cend() && DropsDown(event))
        refillRankList(it.value(), it.value() == EstCtl::cmbTantousha ? 29 : 0);
    if (arrayFocus(watched, event))
        return false;
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    // setFocus sends its focus events at once and so re-enters this filter. While the drop-down is
    // being given its focus back, those nested events must not start any entering or leaving work.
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
            HandBackCombo(combo);
        return false;
    }
    if (watched == m_drop) {
        // The drop-down's own list taking the focus is no leaving, nor another window's or the window closing.
        const bool leaving = LeavesControl(m_drop, event) && m_drop->window()->isVisible();
        // An accepted entry is written back and the combo hidden; a refused one keeps the combo
        // open. The flags and Busy() stop a focus change that happens during a check or hand-back
        // from starting another one.
        if (event->type() == QEvent::FocusOut && leaving && !m_checking && !m_handing && !m_dropEditor->Busy()) {
            if (!checkDropDown()) {
                // Taken back at once, before the field clicked gets the focus: that field would open the
                // drop-down over itself and leave the refused one hidden. The field clicked is left alone.
                m_refusing = true;
                m_drop->setFocus(Qt::OtherFocusReason);
                m_refusing = false;
                // The click being processed can still move the focus after this filter returns, so
                // the focus is claimed a second time once the event loop runs again. The
                // visibility test drops the claim if the drop-down was hidden in the meantime.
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
            if (auto *station = m_w.As<QComboBox>(EstCtl::cobStation); station && station->isVisible())
                QTimer::singleShot(0, station, [station] {
                    if (station->isVisible() && station->hasFocus())
                        station->showPopup();
                });
        // A true result ends the FocusIn here, before the box itself handles it.
        return cDropDownEditor::FocusPassedOn(static_cast<QWidget *>(watched));
    } else if (fe->reason() != Qt::PopupFocusReason)
        onFocusOut(name);
    return false;
}

// Handles three cases in order: a transport box gets its combo, a drop-down box gets the shared
// editor, and an amount box changes to a form fit for typing. The first two return early because
// the text is then edited in the combo.
void cEstFieldEditors::onFocusIn(const QString &name)
{
    cEstWidgets &w = m_w;
    // The transport boxes and the bus-stop minutes, each with the combo that stands over it.
    const EstCtl::Control combo = EstCtl::txtTrain.IndexOf(name) >= 0     ? EstCtl::cobTrain
                                  : EstCtl::txtStation.IndexOf(name) >= 0 ? EstCtl::cobStation
                                  : EstCtl::txtBus.IndexOf(name) >= 0     ? EstCtl::cobBus
                                  : EstCtl::txtWalk.IndexOf(name) >= 0    ? EstCtl::cobWalk
                                  : EstCtl::txtCar.IndexOf(name) >= 0     ? EstCtl::cobCar
                                  : name == EstCtl::txtBusStpTm           ? EstCtl::cobWalk
                                                                          : EstCtl::Control{};
    if (combo.Valid()) {
        // The line box's Tag holds the line's table position plus one, with 0 for none. Tag "5"
        // therefore fills from position 4, while "0" or an empty Tag gives -1 and a list with just
        // the blank entry. The list must be filled before the combo is shown, because
        // ShowInterceptCombo looks the box's text up in it.
        if (const int row = EstCtl::txtStation.IndexOf(name); row >= 0)
            fillStations(int(m_s.form.C(EstCtl::txtTrain(row)).Tag.toDouble()) - 1);
        ShowInterceptCombo(w.As<QLineEdit>(name), w.As<QComboBox>(combo));
        return;
    }
    if (R::DropDownBoxes().contains(name)) {
        ShowDropDownEditor(m_w.As<QLineEdit>(name));
        return;
    }
    const QString t = text(name);
    if (t.isEmpty())
        return;
    // Undoes the display form that onFocusOut puts on, so the user edits a bare number.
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
        // An emptied box stays empty and is not turned into a number.
        if (!t.isEmpty())
            setText(name, R::PlainText(R::Cut(Vb::GeneralNumber(t), 4)));
    } else if (name == EstCtl::txtNensyuu) {
        setText(name, R::AmountForm(t));
        ShowMonthlyIncomeTip();
    } else if (name == EstCtl::txtKanrihi || name == EstCtl::txtSyuzenhi || name == EstCtl::txtParkingPrice) {
        setText(name, R::YenForm(t));
    } else if (IsArea(name) && R::IsTsuboEntry(t)) {
        // An area that is not written as a tsubo entry matches no branch here and stays as typed.
        convertTsuboEntry(name);
    } else if (name == EstCtl::txtKDate(0) || name == EstCtl::txtKDate(1) || name == EstCtl::txtTDate) {
        if (!checkDateBox(name)) {
            // EndEdit reads this flag right after it clears the focus, to learn that the date was
            // refused.
            m_leaveRefused = true;
            // The focus is still on its way to another widget during FocusOut, so it is taken back
            // once the event loop runs again. The box is looked up anew by name at that point.
            QTimer::singleShot(0, this, [this, name] {
                if (QWidget *box = m_w.W(name))
                    box->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
        // The state refreshed here belongs to the two check dates; txtTDate does not touch it.
        if (name != EstCtl::txtTDate)
            m_host.RefreshKakuninDateState();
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
    // A refused date skips the move and so keeps the focus. An accepted one is checked once more
    // in onFocusOut when the move takes the focus away.
    if (name == EstCtl::txtTDate && !checkDateBox(name))
        return;
    enterMoves(field, modifiers);
}

void cEstFieldEditors::enterMoves(QWidget *field, Qt::KeyboardModifiers modifiers)
{
    // 13 is the key code of Enter; shift is 1 with Shift held and 0 otherwise, whatever other
    // modifiers are down.
    short key = 13;
    short shift = (modifiers & Qt::ShiftModifier) ? 1 : 0;
    m_s.tabOrder->EnterFocus(field, key, shift);
}

// Reached both from typing, through textChanged, and from setText. The figures computed here go to
// txtTuboTanka and txtRimawari, which have no branch of their own, so the setText calls end after
// one more step.
void cEstFieldEditors::onChanged(const QString &name)
{
    cEstFormState &f = m_s.form;
    const int kind = f.mSyubetu;
    // The price feeds different figures by kind: kind 2 updates the tsubo price from txtTochiMen,
    // kind 3 the yield, and kind 4 both, with txtTateMen as the area.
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
    // Covers both -1 and 0. The two area boxes without a caption do not feed the tsubo price
    // either, so nothing is lost by stopping here.
    if (caption <= 0)
        return;
    if (auto *label = m_w.As<QLabel>(EstCtl::labBukken(caption)))
        label->setText(R::TsuboCaption(text(name)));
    const int kind = m_s.form.mSyubetu;
    // These pairs of kind and area box must match the ones used for a price change in onChanged,
    // or the tsubo price would depend on which of the two fields was edited last.
    if ((kind == 2 && name == EstCtl::txtTochiMen) || (kind == 4 && name == EstCtl::txtTateMen))
        UpdateTsuboTanka(text(name));
}

void cEstFieldEditors::convertTsuboEntry(const QString &name)
{
    // Goes through setText, so the caption and, where it applies, the tsubo price follow the
    // converted area.
    setText(name, R::TsuboEntryToArea(text(name)));
}

// Redoes the captions alone. Unlike areaChanged it does not recompute the tsubo price, so a price
// already in the form is kept.
void cEstFieldEditors::ShowTsuboCaptions()
{
    for (const Area &a : kAreas)
        if (a.caption > 0)
            if (auto *label = m_w.As<QLabel>(EstCtl::labBukken(a.caption)))
                label->setText(R::TsuboCaption(text(a.name)));
}

// The push into the widgets sends no change signals, so what hangs on the texts has to be brought
// up to date here after a fill. The yield is recomputed for kinds 3 and 4; the tsubo price is left
// as filled.
void cEstFieldEditors::AfterFill()
{
    switchCaptions();
    ShowTsuboCaptions();
    const int kind = m_s.form.mSyubetu;
    if (kind == 3 || kind == 4)
        UpdateRimawari();
    ShowMonthlyIncomeTip();
}

// ---------------------------------------------------------------------------------------------------------------
// Derived values

void cEstFieldEditors::UpdateTsuboTanka(const QString &area)
{
    // While this lock is set, changes of price or area leave the tsubo price alone.
    if (m_s.form.mEventLockTanka)
        return;
    QString value;
    // When no price can be worked out the box keeps its earlier content; it is not cleared.
    // UpdateRimawari follows the same rule.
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
    if (QWidget *label = m_w.W(EstCtl::labBukken(14)))
        label->setToolTip(R::MonthlyIncomeTip(text(EstCtl::txtNensyuu)));
}

// ---------------------------------------------------------------------------------------------------------------
// Transport

void cEstFieldEditors::installTransport()
{
    cEstWidgets &w = m_w;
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
        // Line and station are chosen from their lists, while the other three combos also take
        // typed digits.
        const bool pick = name == EstCtl::cobTrain || name == EstCtl::cobStation;
        auto *filter = cAsciiKeyFilter::Install(combo, pick ? AsciiField::PickOnly : AsciiField::WholeNumber);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this, &cEstFieldEditors::enterMoves);
        combo->installEventFilter(this);
        // A combo that already has entries keeps them. Otherwise the list is a blank followed by 0
        // to 60: index 0 is blank, "0" is at index 1 and "60" at index 61. It is stored in the
        // form state and reaches the combo with a later Refresh.
        if (!pick && combo->count() <= 1) {
            QStringList minutes{QString()};
            for (int m = 0; m <= 60; ++m)
                minutes << QString::number(m);
            m_s.form.C(name).List = minutes;
        }
    }
    if (auto *train = w.As<QComboBox>(EstCtl::cobTrain)) {
        connect(train, &QComboBox::activated, this, [this](int index) { cobTrain_Click(index); });
        // Deleting the text sends no activated signal, so an emptied line is reported here with
        // index -1, which clears the row's station as well.
        connect(train, &QComboBox::editTextChanged, this, [this](const QString &t) {
            if (t.isEmpty())
                cobTrain_Click(-1);
        });
    }
}

void cEstFieldEditors::fillStations(int linePosition)
{
    cControlState &st = m_s.form.C(EstCtl::cobStation);
    QStringList list{QString()};
    // Nameless stations are left out of the list, so m_stationPos keeps the table position of each
    // entry, shifted by one for the blank at the top. Stations "A", "", "B" give the list "", "A",
    // "B" and positions 0 and 2; list index 2 then leads to position 2.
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
    // Preselects the first station, which cobTrain_Click copies into the row after a change of
    // line. When the combo is opened over a station box, ShowInterceptCombo replaces this choice
    // with the box's own text.
    if (list.size() > 1 && st.Enabled) {
        st.ListIndex = 1;
        st.Text = list.at(1);
    } else {
        st.ListIndex = -1;
        st.Text.clear();
    }
    m_host.Refresh();
}

void cEstFieldEditors::ShowInterceptCombo(QLineEdit *box, QComboBox *combo)
{
    // With this call type no combo is laid over a box; ShowDropDownEditor makes the same test.
    if (!box || !combo || m_s.form.MasterCallType == 2)
        return;
    if (combo->objectName() == EstCtl::cobTrain) {
        // The line list holds the named lines of the table in order; each entry keeps its table position.
        m_linePos.clear();
        for (int p = 0; p < gRailLines.size(); ++p)
            if (!gRailLines.at(p).沿線名.isEmpty())
                m_linePos << p;
    }
    m_s.tabOrder->ReplaceTab(box, combo);
    cControlState &c = m_s.form.C(combo->objectName());
    // The combo's Tag names the box it stands for. ComboTarget reads it to find where the value
    // goes, so it must be set before any hand-back.
    c.Tag = box->objectName();
    c.Text = box->text();
    // The index is -1 when the text is not in the list: "75" minutes stays as text with no entry
    // selected.
    c.ListIndex = int(c.List.indexOf(c.Text));
    // The state is pushed before the combo is placed, so it appears with this box's value and not
    // with that of the box it served before.
    m_host.Refresh();
    cDropDownEditor::KeepRoom(box, true);
    cDropDownEditor::PlaceOver(combo, box);
}

QLineEdit *cEstFieldEditors::ComboTarget(QComboBox *combo) const
{
    if (!combo || !m_s.form.Has(combo->objectName()))
        return nullptr;
    const QString name = m_s.form.C(combo->objectName()).Tag;
    // Null means that the combo has not been laid over a box yet, or that the box's widget is not
    // found.
    return name.isEmpty() ? nullptr : m_w.As<QLineEdit>(name);
}

void cEstFieldEditors::HandBackCombo(QComboBox *combo)
{
    cDropDownEditor::HandBackCombo(
        combo, ComboTarget(combo), *m_s.tabOrder, m_handing, m_dropEditor,
        [this](QLineEdit *box, const QString &value, int index) {
            const QString name = box->objectName();
            // A line or station box stores the table position plus one, with 0 for blank or
            // unknown; the other boxes store the plain list index. With station positions 0 and 2,
            // index 2 gives tag 3.
            int tag = index;
            if (EstCtl::txtTrain.IndexOf(name) >= 0)
                tag = index >= 1 && index <= m_linePos.size() ? m_linePos.at(index - 1) + 1 : 0;
            else if (EstCtl::txtStation.IndexOf(name) >= 0)
                tag = index >= 1 && index <= m_stationPos.size() ? m_stationPos.at(index - 1) + 1 : 0;
            cControlState &c = m_s.form.C(name);
            c.Tag = QString::number(tag);
            c.Text = value;
            m_host.Refresh();
        });
}

void cEstFieldEditors::cobTrain_Click(int index)
{
    auto *train = m_w.As<QComboBox>(EstCtl::cobTrain);
    QLineEdit *box = ComboTarget(train);
    if (!train || !box)
        return;
    const int row = EstCtl::txtTrain.IndexOf(box->objectName());
    cControlState &line = m_s.form.C(EstCtl::txtTrain(row));
    cControlState &station = m_s.form.C(EstCtl::txtStation(row));
    if (!train->currentText().isEmpty()) {
        // The index may not belong to the text shown, for example after typing, so the text
        // decides and is searched for exactly, including case.
        if (index < 0 || train->itemText(index) != train->currentText())
            index = train->findText(train->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Index 0 is the blank entry, so it gives -1, as does a text that is not found; the row
        // then stays unchanged.
        const int position = index >= 1 && index <= m_linePos.size() ? m_linePos.at(index - 1) : -1;
        // The row's own line chosen again keeps its station: only another line brings its first.
        if (position < 0 || int(line.Tag.toDouble()) == position + 1)
            return;
        line.Tag = QString::number(position + 1);
        fillStations(position);
        const cControlState &st = m_s.form.C(EstCtl::cobStation);
        station.Text = st.Text;
        // fillStations has just preselected the line's first named station. If that is table
        // position 0 the tag becomes "1"; with nothing selected it becomes "-1".
        station.Tag = st.ListIndex >= 1 ? QString::number(m_stationPos.at(st.ListIndex - 1) + 1) : QStringLiteral("-1");
        station.ForeColor = EstColor::WindowText();
        station.BackColor = EstColor::Open();
        station.Enabled = true;
    } else {
        // Without a line there is nothing to pick a station from, so the station is emptied,
        // greyed and disabled until a line is chosen again.
        line.Tag = QStringLiteral("0");
        station.Text.clear();
        station.Tag = QStringLiteral("-1");
        station.ForeColor = EstColor::GreyText();
        station.BackColor = EstColor::Locked();
        station.Enabled = false;
    }
    m_host.Refresh();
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
    // The list and the boxes can have different parents, so positions pass through global
    // coordinates into those of the list's parent. After a reparenting the list has to be placed
    // again.
    const int x = parent->mapFromGlobal(alignBox->mapToGlobal(QPoint(0, 0))).x();
    const int y = parent->mapFromGlobal(belowBox->mapToGlobal(QPoint(0, 0))).y() + alignBox->height();
    list->move(x, y);
}

// ---------------------------------------------------------------------------------------------------------------
// The shared drop-down editor

void cEstFieldEditors::ShowDropDownEditor(QLineEdit *box)
{
    if (!box || !m_dropEditor || m_s.form.MasterCallType == 2)
        return;
    // Built anew on each showing, because the choices depend on the current kind and on this year.
    const R::DropChoices choices = R::Choices(box->objectName(), m_s.form.mSyubetu, Clock::Today().year());
    cDropDownEditor::KeepRoom(box, true);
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
    // Taken before the hand-back, because the box is still needed afterwards to release the room
    // kept for it.
    QLineEdit *served = m_dropEditor->Target();
    m_dropEditor->HandBack(
        [](const QString &name, const QString &text) { return R::IsYearBox(name) ? R::YearEntryValue(text) : text; },
        [this](QLineEdit *box, const QString &value) {
            const QString name = box->objectName();
            setText(name, value);
            // The two txtHeyasuu boxes mirror each other: a value handed back to either is written
            // to both.
            if (name == EstCtl::txtHeyasuu(0))
                setText(EstCtl::txtHeyasuu(1), value);
            else if (name == EstCtl::txtHeyasuu(1))
                setText(EstCtl::txtHeyasuu(0), value);
        });
    if (served && served->isVisible())
        cDropDownEditor::KeepRoom(served, false);
}

// Must be called, and return true, before a command relies on the form's values. On false the
// refused entry is still open and the command has to be dropped.
bool cEstFieldEditors::EndEdit()
{
    cEstWidgets &w = m_w;
    QWidget *detail = w.W(EstCtl::VSViewPort1);
    // The field the user is in: the box under the drop-down or a transport combo stands for it.
    m_leftField = nullptr;
    if (QWidget *now = QApplication::focusWidget(); now && detail && detail->isAncestorOf(now)) {
        QWidget *field = now;
        if (now == m_drop)
            field = GetDropDownTarget();
        else if (auto *combo = qobject_cast<QComboBox *>(now); combo && IsInterceptCombo(combo->objectName()))
            field = ComboTarget(combo);
        // Should a combo have no box behind it, the focused widget itself is remembered.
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
        // Clearing the focus can already have run the hand-back through eventFilter, so the
        // visibility is asked again to avoid doing it twice. The transport combos below follow the
        // same pattern.
        if (m_drop->isVisible())
            HideDropDownEditor();
    }
    for (EstCtl::Control name : {EstCtl::cobTrain, EstCtl::cobStation, EstCtl::cobBus, EstCtl::cobWalk, EstCtl::cobCar})
        if (auto *combo = w.As<QComboBox>(name); combo && combo->isVisible()) {
            if (combo->hasFocus())
                combo->clearFocus();
            if (combo->isVisible())
                HandBackCombo(combo);
        }
    // The field the user was in is left as a click on a button that takes the focus would leave it: its leaving
    // work runs and it no longer shows the focus colour and the caret. A refused date keeps it and the command.
    if (QWidget *field = QApplication::focusWidget(); field && detail && detail->isAncestorOf(field)) {
        // Reset first, because clearFocus sends FocusOut at once and onFocusOut may set the flag
        // before the call returns.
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
    // Cleared before use, so a remembered field gets the focus back at most once. A field that has
    // since been hidden or disabled is left alone.
    m_leftField = nullptr;
    if (!field || !m_host.Window().isVisible() || !field->isVisible() || !field->isEnabled())
        return;
    field->setFocus(Qt::OtherFocusReason);
}

bool cEstFieldEditors::checkDropDown()
{
    // With no editor there is nothing to refuse, so the check passes.
    return !m_dropEditor || m_dropEditor->Check(dropCheck());
}

// ---------------------------------------------------------------------------------------------------------------
// Form state

QString cEstFieldEditors::text(const QString &name) const
{
    // Reads the form state and not the widget. An unknown name gives an empty string, which
    // callers cannot tell from an empty box.
    return m_s.form.Has(name) ? m_s.form.Text(name) : QString();
}

void cEstFieldEditors::setText(const QString &name, const QString &value)
{
    // An unchanged value stops here, without a push or change work, which also keeps fields that
    // update one another from going round in circles.
    if (!m_s.form.Has(name) || m_s.form.Text(name) == value)
        return;
    m_s.form.SetText(name, value);
    m_host.Refresh();
    // The form's push sets texts without signals: the box's own change work runs here.
    onChanged(name);
}
