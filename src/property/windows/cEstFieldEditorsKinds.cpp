// The property field editors (cEstFieldEditors), kinds group: the kinds, the detail boxes and their layout by kind.
#include "property/windows/cEstFieldEditors.h"

#include "core/BgrColor.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/mShellTv.h"
#include "property/EstControls.h"
#include "property/EstFormTables.h"
#include "property/cEstSettings.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dColumnsSet.h"
#include "ui/dVFCheckWin2.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

// ---------------------------------------------------------------------------------------------------------------
// Kinds: the item combo and the special-selection check list

void cEstFieldEditors::installKinds()
{
    // Each control is looked up by name and wired only if it is found, so a form without it just
    // loses that behaviour.
    cEstWidgets &w = m_w;
    if (auto *item = w.As<QComboBox>(EstCtl::cmbSyumoku)) {
        connect(item, &QComboBox::editTextChanged, this, [item] {
            QString none;
            mShellTv::StripForbiddenInControl(item, none, 0);
        });
        // Enter moves on from the item combo with Shift held as well (eventFilter).
        m_s.tabOrder->KeepOwnEnter(item);
        item->installEventFilter(this);
    }
    // The index is the case number of pbSyubetu_Click: 0 sets the columns, 1 opens the enlarged
    // window, 2 clears or checks everything, 3 undoes.
    for (int i = 0; i < 4; ++i)
        if (auto *b = w.As<QPushButton>(EstCtl::pbSyubetu(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbSyubetu_Click(i); });
    cVFCheckGrid *grid = m_host.CheckGridSyubetu();
    if (!grid)
        return;
    // Both signal arguments are ignored, because the handler looks at the grid and the enlarged
    // window itself.
    connect(grid, &cVFCheckGrid::ItemChecked, this, [this](QString &, bool &) { ofgSyubetu_ItemChecked(); });
    // The grid's inner list widget, not the grid object, is the place the tab order moves on from.
    connect(grid, &cVFCheckGrid::ExitFocus, this, [this, grid](short &key, short &shift) {
        if (QWidget *list = grid->SourceVSFlexGridL())
            m_s.tabOrder->EnterFocus(list, key, shift);
    });
}

// Lets the user pick the number of columns of a check grid and saves the choice under key. The
// form window and the media timer are switched off around the dialog and back on at the end, so a
// return added in between would leave the form disabled.
void cEstFieldEditors::SetCheckGridColumns(cVFCheckGrid *grid, const QString &key)
{
    if (!grid)
        return;
    // The image slots' redraw pass would run under the modal dialog.
    m_host.SetMediaTimerEnabled(false);
    m_host.Window().setEnabled(false);
    qint32 count = grid->ColumnCount();
    dColumnsSet dialog;
    // count goes in with the present number of columns, and the same variable is applied and saved
    // when the dialog returns 0. Any other result leaves the grid and the settings file as they
    // were.
    if (dialog.OpenDlg(count) == 0) {
        cWaitCursor wait;
        grid->SetColumnCount(count);
        grid->Refresh();
        // ShowCheckGridWindow hands its window the same file and section, with the same key as
        // base name, so a change to either string here has to be made there too.
        IniFile::WriteString(cEstSettingsPaths::Current().SysDat, QStringLiteral("CheckCols-1"), key,
                             QString::number(count));
    }
    m_host.Window().setEnabled(true);
    m_host.SetMediaTimerEnabled(true);
}

// Shows the grid enlarged in the one shared dVFCheckWin2. Because that instance serves every call,
// source, button, base and titles are set anew before ShowDlg; a setter dropped here would leave
// the value of the call before.
void cEstFieldEditors::ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                                           const QString &backButton, QWidget *syncBox)
{
    m_host.Window().setEnabled(false);
    dVFCheckWin2 &win = cSingleWindow<dVFCheckWin2>::Get();
    win.SetSourceCheckGrid(grid);
    // Null is a valid value here: pbSyubetu_Click passes it because its list has no text box to
    // keep in step.
    win.SetSyncTextBox(syncBox);
    win.SetSyncpbBack(m_w.As<QPushButton>(backButton));
    win.SetBasehWnd(base);
    // Without a base widget the window keeps the background it already had.
    if (base)
        win.SetBackgroundColor(base->palette().color(base->backgroundRole()));
    win.SetTitle(title);
    win.SetSystemDataFile(cEstSettingsPaths::Current().SysDat);
    win.SetSectionName(QStringLiteral("CheckCols-1"));
    win.SetBaseKeyName(key);
    win.ShowDlg(&m_host.Window());
    m_host.Window().setEnabled(true);
}

// Brings the undo button to one state in three places: the enlarged window's own button, the form
// state, and the widget itself.
void cEstFieldEditors::SetCheckUndoEnabled(bool enabled, const QString &backButton)
{
    // Asking IsLoaded before Get limits this to a window that already exists.
    if (cSingleWindow<dVFCheckWin2>::IsLoaded())
        cSingleWindow<dVFCheckWin2>::Get().SetSyncpbBackEnabled(enabled);
    cEstFormState &f = m_s.form;
    if (f.Has(backButton)) {
        f.C(backButton).Enabled = enabled;
        m_host.Refresh();
    }
    // The enlarged window sets the button itself, past the form state.
    if (QWidget *b = m_w.W(backButton))
        b->setEnabled(enabled);
}

// Runs after a change to the checks, whether by a click in the grid or from pbSyubetu_Click. It
// refreshes the enlarged window and disables undo, because the remembered code no longer belongs
// to the last change.
void cEstFieldEditors::ofgSyubetu_ItemChecked()
{
    cVFCheckGrid *grid = m_host.CheckGridSyubetu();
    // The shared window may be showing another grid, so it is refreshed only when its source is
    // this one.
    if (cSingleWindow<dVFCheckWin2>::IsLoaded() && grid && cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid() == grid)
        cSingleWindow<dVFCheckWin2>::Get().RefreshChecked();
    SetCheckUndoEnabled(false, EstCtl::pbSyubetu(3));
}

void cEstFieldEditors::pbSyubetu_Click(int index)
{
    cVFCheckGrid *grid = m_host.CheckGridSyubetu();
    if (!grid)
        return;
    // The column count is kept separately for two ranges of mSyubetu: a value of 2 gives the key
    // "Syubetu0", a value of 3 gives "Syubetu1".
    const QString key = QStringLiteral("Syubetu") + QString::number(m_s.form.mSyubetu >= 3 ? 1 : 0);
    cEstFormState &f = m_s.form;
    switch (index) {
    case 0:
        SetCheckGridColumns(grid, key);
        grid->SetFocus();
        return;
    case 1: {
        // This reference is used again after the enlarged window closes, so the entry must keep
        // its place in the form state until then.
        cControlState &b = f.C(EstCtl::pbSyubetu(1));
        b.Enabled = false;
        // The refresh has to come before the window opens, or the button would still look enabled
        // beneath it.
        m_host.Refresh();
        ShowCheckGridWindow(grid, QStringLiteral("特選"), key, m_w.W(EstCtl::frSyubetu), EstCtl::pbSyubetu(3), nullptr);
        b.Enabled = true;
        m_host.Refresh();
        return;
    }
    case 2: {
        const QString code = grid->ShortCheckCode();
        // A single checked item is enough to make the button clear: a code of "0100" leads to
        // UncheckAll, while "0000" leads to CheckAll without a question.
        if (code.contains(QLatin1Char('1'))) {
            // No is the default button, and any answer but Yes returns with the checks and the
            // undo button untouched.
            if (Prompt::MsgBox(
                    QStringLiteral(
                        "特選チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                    Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("特選一括クリア")) != Mb::Yes)
                return;
            // A fully checked list keeps the undo code of an earlier partial clear.
            if (code.contains(QLatin1Char('0')))
                grid->SetUndoCheckCode(grid->CheckCode());
            // The undo code is stored before this step, since a code read afterwards would
            // describe an empty list.
            grid->UncheckAll();
        } else {
            grid->CheckAll();
        }
        // The order matters: this handler disables undo, and the next line enables it again for
        // the bulk change just made. Swapped, the button would end up disabled.
        ofgSyubetu_ItemChecked();
        SetCheckUndoEnabled(true, EstCtl::pbSyubetu(3));
        return;
    }
    case 3:
        grid->Undo();
        // Disables the button again, so one bulk change can be undone once and not toggled back
        // and forth.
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
    cEstWidgets &w = m_w;
    // Pairs each box with the kind of input its key filter accepts. The filter also reports Enter,
    // which the loop below connects to enterMoves.
    const std::pair<QString, AsciiField> filtered[] = {{EstCtl::cobHiki, AsciiField::PickOnly},
                                                       {EstCtl::txtBusStpDs, AsciiField::WholeNumber},
                                                       {EstCtl::txtGakkuKyori(0), AsciiField::WholeNumber},
                                                       {EstCtl::txtGakkuKyori(1), AsciiField::WholeNumber}};
    for (const auto &[name, kind] : filtered)
        if (QWidget *box = w.W(name))
            connect(cAsciiKeyFilter::Install(box, kind), &cAsciiKeyFilter::EnterPressed, this,
                    &cEstFieldEditors::enterMoves);
    // The part of the month is picked, not typed; Backspace still takes it away.
    if (auto *hiki = w.As<QComboBox>(EstCtl::cobHiki); hiki && !hiki->isEditable())
        hiki->installEventFilter(this);
    // arrayFocus depends on this filter for the focus events of the txtGakkuKyori and cmbMadori
    // boxes; without it their colours would not follow the focus.
    for (EstCtl::Control name : {EstCtl::txtBusStpTm, EstCtl::txtGakkuKyori(0), EstCtl::txtGakkuKyori(1),
                                 EstCtl::cmbMadori(0), EstCtl::cmbMadori(1)})
        if (QWidget *box = w.W(name))
            box->installEventFilter(this);
    for (EstCtl::Control name : {EstCtl::cmbTantousha, EstCtl::cobRank, EstCtl::cmbMadori(0), EstCtl::cmbMadori(1)})
        if (auto *combo = w.As<QComboBox>(name)) {
            // The cmbMadori boxes already got this filter in the loop above. Qt then only moves it
            // to the front of the list, so each event still arrives once.
            combo->installEventFilter(this);
            m_dropLists.insert(combo, name);
            // Only an editable combo can receive typed or pasted characters; the text of the
            // others comes from their entries.
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, this, [combo] {
                    QString none;
                    mShellTv::StripForbiddenInControl(combo, none, 0);
                });
        }
}

// Reloads the entries of a rank combo and finds its current text among them again. The cmbMadori
// combos keep their entries and only change colour.
void cEstFieldEditors::refillRankList(const QString &name, int list)
{
    auto *combo = m_w.As<QComboBox>(name);
    if (!combo)
        return;
    if (EstCtl::cmbMadori.IndexOf(name) >= 0) {
        // Opening the list counts as taking the focus for its colour.
        if (m_s.form.MasterCallType != 2) {
            m_s.form.C(name).BackColor = BgrColor(0xFFFFA0);
            m_host.Refresh();
        }
        return;
    }
    // The widget is filled first, then its entries are copied into the form state, and only then
    // can the index be looked up in the new list.
    mShellTv::FillRankCombo(combo, list);
    cControlState &c = m_s.form.C(name);
    m_w.TakeComboEntries(name, c);
    // The position may have moved with the reload. With entries A and B, the text B gives 1; a
    // text that is no longer listed gives -1, meaning no selection.
    c.ListIndex = int(c.List.indexOf(c.Text));
    m_host.Refresh();
}

// Colours the txtGakkuKyori and cmbMadori boxes while they have the focus, and copies the layout
// choice to its twin when the focus leaves. Returns true only for focus events of these boxes.
bool cEstFieldEditors::arrayFocus(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const QString name = watched->objectName();
    const bool plan = EstCtl::cmbMadori.IndexOf(name) >= 0;
    if (!plan && EstCtl::txtGakkuKyori.IndexOf(name) < 0)
        return false;
    cEstFormState &f = m_s.form;
    auto *fe = static_cast<QFocusEvent *>(event);
    if (event->type() == QEvent::FocusIn) {
        // MasterCallType 2 gets no highlight; it is also the mode in which ShowFieldGroup hides
        // the editing controls.
        if (f.MasterCallType != 2)
            f.C(name).BackColor = BgrColor(0xFFFFA0);
    } else if (fe->reason() != Qt::PopupFocusReason) {
        // A focus loss caused by a popup, such as the combo's own list, does not get here, so the
        // box stays coloured and nothing is copied while the user is still choosing.
        if (plan) {
            // The two copies of the layout on the two frames show one value.
            const QString other = EstCtl::cmbMadori(name == EstCtl::cmbMadori(0) ? 1 : 0);
            // Leaving cmbMadori(0) at index 3 sets cmbMadori(1) to 3, and the other way round.
            f.SetListIndex(other, f.ListIndex(name));
        }
        f.C(name).BackColor = EstColor::Open();
    }
    m_host.Refresh();
    return true;
}

// Derives captions and colours from the Checked values in the form state, so it has to run after
// those values have changed.
void cEstFieldEditors::switchCaptions()
{
    cEstFormState &f = m_s.form;
    switchLook(f.C(EstCtl::rbnAdPermit), f.Checked(EstCtl::rbnAdPermit), "広告可", "広告不可");
    switchLook(f.C(EstCtl::rbnPortalUp), f.Checked(EstCtl::rbnPortalUp), "ﾎﾟｰﾀﾙ公開", "ﾎﾟｰﾀﾙ未公開");
    switchLook(f.C(EstCtl::RbnHpUp), f.Checked(EstCtl::RbnHpUp), "ＨＰ公開", "ＨＰ未公開");
    // Background of each rbnBukkenKoukai button while it is chosen, by index; the others share one
    // colour. Only the fourth switches to white text, and only while checked.
    static const quint32 chosen[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF};
    for (int i = 0; i < 4; ++i) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(i));
        r.BackColor = BgrColor(r.Checked ? chosen[i] : 0xC0FFC0);
        r.ForeColor = QColor(r.Checked && i == 3 ? Qt::white : Qt::black);
    }
    m_host.Refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout by kind: the field groups one at a time

bool cEstFieldEditors::ShowFieldGroup(const QString &operation, bool show)
{
    cEstWidgets &w = m_w;
    // With MasterCallType 2 a shown group displays its fields and labels but not its editing
    // controls. With show false both parts are hidden in any mode.
    const bool editing = show && m_s.form.MasterCallType != 2;
    // The first group with this operation name is applied and ends the search; the false at the
    // end tells the caller that no group has that name.
    for (const EstTypeLayout::Group &g : EstTypeLayout::Groups()) {
        if (g.operation != operation)
            continue;
        auto apply = [&](const QString &name, bool visible) {
            // Visibility is set on the widget directly, not through the form state, and names
            // without a widget are skipped.
            if (QWidget *c = w.W(name))
                c->setVisible(visible);
        };
        for (const QString &c : g.controls)
            apply(c, show);
        // Labels are listed by number and turned into control names through labBukken.
        for (int l : g.labels)
            apply(EstCtl::labBukken(l), show);
        for (const QString &c : g.edit + g.editOnly)
            apply(c, editing);
        return true;
    }
    return false;
}

// Unlike ShowFieldGroup this does not look at MasterCallType, so the caller decides whether the
// buttons suit the mode.
void cEstFieldEditors::ShowCustomButtons(bool show)
{
    for (const QString &name : EstTypeLayout::CustomButtons())
        if (QWidget *b = m_w.W(name))
            b->setVisible(show);
}
