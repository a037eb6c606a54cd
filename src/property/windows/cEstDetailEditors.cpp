/*
 * Handles typing, keys, focus changes and clicks on the detail fields of the property window:
 * number formats, colours, suggestion lists, room entries, broker rows, the feature grid, long
 * texts and document folders. The constructor wires the widgets once; afterwards eventFilter sorts
 * key, mouse and focus events, while text changes and button clicks arrive through connected
 * signals. Handlers mostly read and write through the shared form state with text and setText, and
 * the host then redraws the window. The flag m_picking is up while a handler fills several boxes,
 * so that the resulting change signals do not start new suggestions. Showing a broker is a
 * two-step round trip: pbDisp_Click notes the number and row, and Check_Agent_Status reads the row
 * back later.
 */
#include "property/windows/cEstDetailEditors.h"

#include "brokers/cAgentStore.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "outside/ShellHandlers.h"
#include "property/EstControls.h"
#include "property/EstDetailRules.h"
#include "property/EstFieldRules.h"
#include "property/cEstContext.h"
#include "property/cEstModes.h"
#include "property/cEstRecord.h"
#include "property/cEstSettings.h"
#include "property/windows/cEstBinder.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "property/windows/dTagSupport.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cDropDownEditor.h"
#include "ui/cGridView.h"
#include "ui/cOFTextHelper.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/cViewPort.h"
#include "ui/dVFCheckWin2.h"
#include "ui/mShellTvControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace D = EstDetailRules;
namespace R = EstFieldRules;

namespace {

// Whether the name is an element of the array.
bool In(EstCtl::ControlArray a, const QString &name)
{
    return a.IndexOf(name) >= 0;
}

// Takes the number between the parentheses of an element name, which must end in ")". For
// "txtGyousya(2)" the bracket is at 10 and the size is 13, so one character from position 11 is
// read, giving 2. A name without a bracket gives -1.
int Index(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    return open < 0 ? -1 : name.mid(open + 1, name.size() - open - 2).toInt();
}

// Both colours serve twice: as the back colour of a box and, for a masked box, as its text colour.
// Equal text and back colours are what make a masked value unreadable, so the two uses must change
// together.
const QColor kFocus = BgrColor(0xFFFFA0);
const QColor kNormal = BgrColor(0xC0FFFF);

// The broker row's boxes and the columns of 業者マスタ they hold.
const std::pair<EstCtl::ControlArray, const char *> kAgentBoxes[] = {{EstCtl::txtGyousya, "業者名"},
                                                                     {EstCtl::txtGyouTel, "業者Tel"},
                                                                     {EstCtl::txtGyouFax, "業者Fax"},
                                                                     {EstCtl::txtGyouEmail, "業者Email"},
                                                                     {EstCtl::txtGyouKeitaiTel, "携帯電話"}};

bool IsAgentBox(const QString &name)
{
    for (const auto &b : kAgentBoxes)
        if (In(b.first, name))
            return true;
    return false;
}

// The boxes whose own handlers paint the focus colours (control arrays get no focus sink).
bool PaintsOwnFocus(const QString &name)
{
    for (EstCtl::ControlArray a : {EstCtl::txtKenpei, EstCtl::txtYouseki, EstCtl::txtSyohiyou, EstCtl::txtFukuin,
                                   EstCtl::txtSetsuMen, EstCtl::txtSetback})
        if (In(a, name))
            return true;
    return IsAgentBox(name);
}

// The boxes whose change drops "|", "'" and "[" at once.
bool Strips(const QString &name)
{
    // Built at the first call and kept, since this runs on each text change of the wired boxes.
    static const QStringList singles = RecordControlNames<EstControlTag>(
        {EstCtl::txtKenchikuNo, EstCtl::txtKanriCorp, EstCtl::txtSyousai, EstCtl::txtTantousya, EstCtl::txtTesuu});
    return In(EstCtl::txtKenpei, name) || In(EstCtl::txtYouseki, name) || singles.contains(name) || IsAgentBox(name);
}

// Keys that leave the caret marker of 詳細 as it is.
bool KeepsMarker(int key)
{
    // These keys neither type nor move the caret within the line, so pressing them says nothing
    // about where the next room entry should go.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Select:
    case Qt::Key_Print:
    case Qt::Key_Execute:
    case Qt::Key_Insert:
    case Qt::Key_Help:
    case Qt::Key_NumLock:
        return true;
    default:
        // The function keys are consecutive codes in Qt, so a range check covers them.
        return key >= Qt::Key_F1 && key <= Qt::Key_F16;
    }
}

// The error number in the message is fixed text; only the description varies.
void FileError(const QString &description)
{
    Prompt::MsgBox(QStringLiteral("エラー番号：75\r\nエラー詳細：") + description, Mb::OKOnly | Mb::Exclamation);
}

bool IsEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Reads the list's query into the list through addRow; true when it gave no rows or could not be read.
bool readList(const R::ListQuery &q, const std::function<void(cRecordset &)> &addRow)
{
    // The result speaks of the query, not of the rows added: it is taken from the first Eof test,
    // and addRow may still skip rows. An error also gives true, but rows added before it stay in
    // the list.
    bool none = true;
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(q.sql, q.params);
            none = rs.Eof();
            for (; !rs.Eof(); rs.MoveNext())
                addRow(rs);
            mShellTv::CloseObjects(db, rs);
        },
        [&](const TvError &) { none = true; });
    return none;
}

} // namespace

// The install steps look their widgets up by name and pass over missing ones without a message.
// The widgets must therefore exist before this object is made, or their handlers stay unwired.
cEstDetailEditors::cEstDetailEditors(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host,
                                     cOFTextHelper &overflow, cVFCheckGrid &features)
    : m_w(widgets), m_s(state), m_host(host), m_of(overflow), m_features(features)
{
    installTyped();
    installLists();
    installRooms();
    installAgents();
    installFeatures();
    installLongTexts();
}

// ---------------------------------------------------------------------------------------------------------------
// Typed boxes: key filters, Enter, colours, amounts and the forbidden characters

void cEstDetailEditors::installTyped()
{
    cEstWidgets &w = m_w;
    // Gives one box its key filter, its Enter handling and its change handler. A kind of nullopt
    // means free text, where the filter does not restrict the box to one of the AsciiField forms.
    auto install = [&](const QString &name, std::optional<AsciiField> kind) {
        QWidget *box = w.W(name);
        if (!box)
            return;
        cAsciiKeyFilter *filter = kind ? cAsciiKeyFilter::Install(box, *kind) : cAsciiKeyFilter::InstallFreeText(box);
        connect(filter, &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *field, Qt::KeyboardModifiers mods) { enter(field, mods); });
        // Qt calls the event filter installed last first, so eventFilter sees a key before a
        // filter put on the box earlier. Moving this line above the key filter could change who
        // gets Enter.
        box->installEventFilter(this);
        // textChanged fires for typed text and for text set by code alike, which is why changed
        // has to test m_picking and the form's event lock.
        if (auto *e = qobject_cast<QLineEdit *>(box))
            connect(e, &QLineEdit::textChanged, this, [this, name] { changed(name); });
    };
    for (EstCtl::Control n : {EstCtl::txtSyakuY, EstCtl::txtSyakuM, EstCtl::txtSyakuryo, EstCtl::txtTouKosuu})
        install(n, AsciiField::WholeNumber);
    for (int i = 0; i < 4; ++i) {
        install(EstCtl::txtSyohiyou(i), AsciiField::WholeNumber);
        install(EstCtl::txtFukuin(i), AsciiField::DecimalNumber);
        install(EstCtl::txtSetsuMen(i), AsciiField::DecimalNumber);
    }
    for (int i = 0; i < 2; ++i) {
        install(EstCtl::txtKenpei(i), AsciiField::DecimalNumber);
        install(EstCtl::txtYouseki(i), AsciiField::DecimalNumber);
    }
    // The first setback box also takes a tsubo entry, which focusOut turns into an area; the
    // second takes a plain decimal number.
    install(EstCtl::txtSetback(0), AsciiField::AreaWithT);
    install(EstCtl::txtSetback(1), AsciiField::DecimalNumber);
    install(EstCtl::txtTesuu, AsciiField::DecimalNumber);
    install(EstCtl::txtKanriCorp, AsciiField::SqlText);
    for (int i = 0; i < 3; ++i) {
        install(EstCtl::txtGyousya(i), AsciiField::SqlText);
        install(EstCtl::txtGyouTel(i), AsciiField::Telephone);
        install(EstCtl::txtGyouFax(i), AsciiField::Telephone);
        install(EstCtl::txtGyouKeitaiTel(i), AsciiField::Telephone);
        install(EstCtl::txtGyouEmail(i), AsciiField::MailAddress);
    }
    // Boxes in this group that are not line edits still get the Enter handling and the event
    // filter, but no change handler.
    for (EstCtl::Control n : {EstCtl::txtKenchikuNo, EstCtl::txtTantousya, EstCtl::txtSyousai, EstCtl::cmbSetback,
                              EstCtl::cmbHeyaKai, EstCtl::cmbHeyaType})
        install(n, std::nullopt);
}

// Hands the move to the next or previous field to the tab order in its own terms: key 13 and shift
// 1 or 0. Ctrl and Alt are dropped here, so callers must deal with them first.
void cEstDetailEditors::enter(QWidget *field, Qt::KeyboardModifiers modifiers)
{
    short key = 13;
    short shift = (modifiers & Qt::ShiftModifier) ? 1 : 0;
    m_s.tabOrder->EnterFocus(field, key, shift);
}

// In the read-only window (MasterCallType 2) a box does not take the focus colour. The way back to
// the normal colour has no such test, as it changes nothing there.
void cEstDetailEditors::focusColour(const QString &name, bool focused)
{
    if (focused && m_s.form.MasterCallType == 2)
        return;
    if (QWidget *box = m_w.W(name))
        cEstBinder::SetBackColor(box, focused ? kFocus : kNormal);
}

// Writes a masked text in the focus back colour so that it cannot be read while the box has the
// focus. Unmasked text gets the normal window text colour. A null box is ignored.
void cEstDetailEditors::SetMaskedFocusColor(QWidget *box, bool masked)
{
    if (box)
        cEstBinder::SetForeColor(box, masked ? kFocus : EstColor::WindowText());
}

// Counterpart for a box without the focus: the masked text takes the normal back colour. Using the
// wrong one of the pair would make the hidden value visible.
void cEstDetailEditors::SetMaskedNormalColor(QWidget *box, bool masked)
{
    if (box)
        cEstBinder::SetForeColor(box, masked ? kNormal : EstColor::WindowText());
}

// Keeps masked text the same colour as its background when the focus changes that background. It
// runs after focusColour in focusIn and focusOut. For broker boxes in the read-only window
// focusColour leaves the back colour alone on focus, so the text colour must stay as well.
void cEstDetailEditors::maskColour(const QString &name, bool focused)
{
    const IEstMastHost::Masks c = m_host.CurrentMasks();
    QWidget *box = m_w.W(name);
    bool masked = false;
    if (IsAgentBox(name)) {
        // A masked row stays unreadable on its new back colour; unmasked boxes keep their text colour.
        if (!c.agent || (focused && m_s.form.MasterCallType == 2))
            return;
        masked = true;
    } else if (name == EstCtl::txtTantousya || name == EstCtl::txtTesuu || name == EstCtl::txtTorihiki) {
        if (focused && name == EstCtl::txtTorihiki)
            return; // under the drop-down while focused
        // Unlike the broker boxes, these go on to the setter even when unmasked, so a mask taken
        // off is followed by readable text at the next focus change.
        masked = c.tesuu;
    } else if (name == EstCtl::txtOFMemo) {
        masked = c.memo;
    } else {
        // Boxes without a mask keep the text colour they have.
        return;
    }
    if (focused)
        SetMaskedFocusColor(box, masked);
    else
        SetMaskedNormalColor(box, masked);
}

// Prepares a box for editing: focus colour, mask colour, then amounts in plain number form. The
// order of the first two matters, since the mask follows the back colour.
void cEstDetailEditors::focusIn(const QString &name)
{
    if (PaintsOwnFocus(name))
        focusColour(name, true);
    maskColour(name, true);
    // Amounts are shown in yen form while idle and edited as plain numbers; focusOut turns them
    // back. An empty box stays empty instead of being given a number.
    if (name == EstCtl::txtSyakuryo || In(EstCtl::txtSyohiyou, name)) {
        if (QLineEdit *box = m_w.As<QLineEdit>(name); box && !box->text().isEmpty())
            setText(name, R::GeneralNumberForm(box->text()));
    }
}

// Settles what was typed before the colours are restored, then closes the suggestion list of the
// box.
void cEstDetailEditors::focusOut(const QString &name)
{
    if (name == EstCtl::txtSyakuryo || In(EstCtl::txtSyohiyou, name))
        setText(name, R::YenForm(text(name)));
    // Applies to the first setback box alone and only to text recognised as a tsubo entry, so an
    // area typed directly is left as it is.
    if (name == EstCtl::txtSetback(0) && R::IsTsuboEntry(text(name)))
        setText(name, R::TsuboEntryToArea(text(name)));
    if (PaintsOwnFocus(name))
        focusColour(name, false);
    maskColour(name, false);
    // The list stays when the focus has moved into it, as it does when the user goes down into the
    // suggestions; hiding it then would take the choice away.
    const QString list = listOf(name);
    if (!list.isEmpty())
        if (QWidget *l = m_w.W(list); l && QApplication::focusWidget() != l)
            l->hide();
}

// Runs on each text change of a wired line edit. Without the first test, a pick that fills five
// broker boxes would reopen the list and query the database for each of them.
void cEstDetailEditors::changed(const QString &name)
{
    if (m_picking || m_s.form.EventLocked())
        return;
    // Stripping comes first, so the suggestion query below is not built from text that still holds
    // the forbidden characters.
    if (Strips(name))
        if (QWidget *box = m_w.W(name)) {
            QString none;
            mShellTv::StripForbiddenInControl(box, none, 0);
        }
    // Emptying a broker row must also drop the web address shown on its button; the call does
    // nothing while one of the first four boxes still has text.
    if (IsAgentBox(name))
        ClearAgentUrlTip(Index(name));
    if (!listOf(name).isEmpty())
        suggest(name, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Suggestion lists of the ratio boxes, 管理会社 and the broker rows

void cEstDetailEditors::installLists()
{
    // A double click picks a row here; Enter, Escape and Up reach the list through eventFilter and
    // listKey.
    for (EstCtl::Control n : {EstCtl::lvwKenpei, EstCtl::lvwKanri, EstCtl::lvwGyousya})
        if (auto *list = m_w.As<QTreeWidget>(n)) {
            list->installEventFilter(this);
            connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { pick(list); });
        }
}

// Maps a box to the suggestion list it shares with its neighbours. An empty result means that the
// box has no list, and callers use it as that test.
QString cEstDetailEditors::listOf(const QString &box) const
{
    if (In(EstCtl::txtKenpei, box) || In(EstCtl::txtYouseki, box))
        return EstCtl::lvwKenpei;
    if (box == EstCtl::txtKanriCorp)
        return EstCtl::lvwKanri;
    if (IsAgentBox(box))
        return EstCtl::lvwGyousya;
    return QString();
}

// Gives the database column a box searches in. The last return is a fallback for 管理会社, so ask only
// for a box for which listOf gives a list.
QString cEstDetailEditors::columnOf(const QString &box) const
{
    if (In(EstCtl::txtKenpei, box))
        return QStringLiteral("建ぺい率");
    if (In(EstCtl::txtYouseki, box))
        return QStringLiteral("容積率");
    for (const auto &b : kAgentBoxes)
        if (In(b.first, box))
            return QString::fromUtf8(b.second);
    return QStringLiteral("管理会社");
}

// A box outside an array, such as 管理会社, has index -1 and counts as row 0.
int cEstDetailEditors::rowOf(const QString &box) const
{
    return qMax(0, Index(box));
}

// Refills the list with pairs of ratios matching the value. True means there is nothing to offer:
// no list, no query or no rows.
bool cEstDetailEditors::FillKenpeiAutoComplete(const QString &column, const QString &value)
{
    auto *list = m_w.As<QTreeWidget>(EstCtl::lvwKenpei);
    if (!list)
        return true;
    list->clear();
    // The blank first row lets the user clear both ratios by picking it. It is there even when the
    // query finds nothing, so the row count cannot tell whether there were matches.
    new QTreeWidgetItem(list, QStringList{QString(), QString()});
    const R::ListQuery q = D::KenpeiQuery(column, value);
    // No statement means that the value calls for no search; the database is not opened.
    if (q.sql.isEmpty())
        return true;
    return readList(q, [list](cRecordset &rs) {
        new QTreeWidgetItem(list, QStringList{rs.Text(QStringLiteral("建ぺい率")), rs.Text(QStringLiteral("容積率"))});
    });
}

bool cEstDetailEditors::FillKanriAutoComplete(const QString &typed)
{
    auto *list = m_w.As<QTreeWidget>(EstCtl::lvwKanri);
    if (!list)
        return true;
    list->clear();
    new QTreeWidgetItem(list, QStringList{QString()});
    return readList(D::KanriQuery(typed), [list](cRecordset &rs) {
        // Rows without a company name are skipped, as they would look like the blank first row.
        if (const QString name = rs.Text(QStringLiteral("管理会社")); !name.isEmpty())
            new QTreeWidgetItem(list, QStringList{name});
    });
}

bool cEstDetailEditors::FillAgentAutoComplete(const QString &column, const QString &typed)
{
    auto *list = m_w.As<QTreeWidget>(EstCtl::lvwGyousya);
    if (!list)
        return true;
    list->clear();
    // Six columns: the five boxes of a broker row and the URL, which has no box. Their order must
    // match kAgentBoxes, because pick copies columns 0 to 4 by position and takes the URL from
    // column 5.
    new QTreeWidgetItem(list, QStringList(6, QString()));
    const R::ListQuery q = D::AgentQuery(column, typed, ownersAllowed());
    if (q.sql.isEmpty())
        return true;
    return readList(q, [list](cRecordset &rs) {
        const QString name = rs.Text(QStringLiteral("業者名"));
        if (!name.isEmpty())
            new QTreeWidgetItem(list,
                                QStringList{name, rs.Text(QStringLiteral("業者Tel")),
                                            rs.Text(QStringLiteral("業者Fax")), rs.Text(QStringLiteral("業者Email")),
                                            rs.Text(QStringLiteral("携帯電話")), rs.Text(QStringLiteral("URL"))});
    });
}

// Chooses the fill routine for the list; a name that is neither of the first two is taken as the
// broker list. The result is true when there is nothing to offer.
bool cEstDetailEditors::fill(const QString &list, const QString &box)
{
    const QString value = text(box);
    if (list == EstCtl::lvwKenpei)
        return FillKenpeiAutoComplete(columnOf(box), value);
    if (list == EstCtl::lvwKanri)
        return FillKanriAutoComplete(value);
    return FillAgentAutoComplete(columnOf(box), value);
}

// Opens the list for a box with rows matching its current text. Typing calls it with intoList
// false, the Down key with true.
void cEstDetailEditors::suggest(const QString &boxName, bool intoList)
{
    const QString listName = listOf(boxName);
    const cEstSettings &s = m_s.settings;
    // Each of the three lists has its own switch in the settings, and 0 turns it off for the Down
    // key too.
    const int on = listName == EstCtl::lvwKenpei  ? s.AutoCompleteKenpei
                   : listName == EstCtl::lvwKanri ? s.AutoCompleteKanri
                                                  : s.AutoCompleteGyousya;
    if (on == 0)
        return;
    auto *list = m_w.As<QTreeWidget>(listName);
    if (!list)
        return;
    // The list stands under the first box of the row, whichever box of the row is typed in.
    const QString under = listName == EstCtl::lvwKenpei    ? EstCtl::txtKenpei(rowOf(boxName))
                          : listName == EstCtl::lvwGyousya ? EstCtl::txtGyousya(rowOf(boxName))
                                                           : boxName;
    // Sizes are set before the list is placed, since the place can depend on the size.
    m_host.SizeSuggestionLists();
    m_host.PlaceDropDownList(list, m_w.W(under), m_w.W(boxName));
    // The fill must come before the offer, which needs to know whether there were matches.
    const bool none = fill(listName, boxName);
    cDropDownEditor::OfferList(list, boxName, none, intoList);
}

// Copies the current row of a list into the boxes of the row it was opened from, then gives the
// focus back to the opener. Without an opener or a current row nothing changes.
void cEstDetailEditors::pick(QTreeWidget *list)
{
    // The list's Tag property holds the name of the box it was opened for. Lists are shared by
    // several rows, so this is the only way here to learn the target row.
    const QString opener = list->property("Tag").toString();
    QTreeWidgetItem *row = list->currentItem();
    if (opener.isEmpty() || !row)
        return;
    // Stays set until the focus is back and the list is hidden, so that writing the boxes does not
    // open the list again. It must be cleared at the end, or later typing would be ignored.
    m_picking = true;
    const int i = rowOf(opener);
    const QString name = list->objectName();
    // Both ratios are written whichever box was typed in. Opened from txtYouseki(1), i is 1, and
    // the columns go to txtKenpei(1) and txtYouseki(1).
    if (name == EstCtl::lvwKenpei) {
        setText(EstCtl::txtKenpei(i), row->text(0));
        setText(EstCtl::txtYouseki(i), row->text(1));
    } else if (name == EstCtl::lvwKanri) {
        setText(EstCtl::txtKanriCorp, row->text(0));
    } else {
        // The greatest lengths taken for name, telephone, fax, mail and mobile number, in the
        // order of kAgentBoxes; longer master values are cut.
        static const int cuts[] = {100, 20, 20, 100, 100};
        for (int c = 0; c < 5; ++c)
            setText(kAgentBoxes[c].first(i), row->text(c).left(cuts[c]));
        // A URL of blanks alone counts as none.
        const QString url = row->text(5).trimmed().isEmpty() ? QString() : row->text(5);
        // The tip is set in the form state and on the button itself. setText refreshes only when a
        // value changes, so picking the broker already shown would otherwise leave the button as
        // it was.
        m_s.form.C(EstCtl::pbURL(i)).ToolTip = url;
        if (QWidget *b = m_w.W(EstCtl::pbURL(i)))
            b->setToolTip(url);
    }
    if (auto *box = m_w.As<QLineEdit>(opener)) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus(Qt::OtherFocusReason);
    }
    list->hide();
    m_picking = false;
}

// Handles the keys that leave a list or choose from it; true means that the key is used up and the
// tree must not see it.
bool cEstDetailEditors::listKey(QTreeWidget *list, int key)
{
    const QString opener = list->property("Tag").toString();
    if (opener.isEmpty())
        return false;
    auto back = [&] {
        list->hide();
        if (QWidget *box = m_w.W(opener))
            box->setFocus(Qt::OtherFocusReason);
    };
    // Up on the first row returns to the box. Without a current row the index is -1, which passes
    // the same test, so the user is not caught in the list.
    if ((key == Qt::Key_Up && list->indexOfTopLevelItem(list->currentItem()) <= 0) || key == Qt::Key_Escape) {
        back();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pick(list);
        return true;
    }
    return false;
}

// Drops the web address tip once name, telephone, fax and mail of the row are empty. The mobile
// number is not looked at, so a row holding nothing else loses its tip.
void cEstDetailEditors::ClearAgentUrlTip(int row)
{
    for (int c = 0; c < 4; ++c)
        if (!text(kAgentBoxes[c].first(row)).isEmpty())
            return;
    m_s.form.C(EstCtl::pbURL(row)).ToolTip.clear();
    if (QWidget *b = m_w.W(EstCtl::pbURL(row)))
        b->setToolTip(QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Rooms

void cEstDetailEditors::installRooms()
{
    cEstWidgets &w = m_w;
    if (auto *b = w.As<QPushButton>(EstCtl::pbMadoSet))
        connect(b, &QPushButton::clicked, this, [this] { pbMadoSet_Click(); });
    if (auto *b = w.As<QPushButton>(EstCtl::pbMadoClr))
        connect(b, &QPushButton::clicked, this, [this] { pbMadoClr_Click(); });
}

// Adds one room, made from the four room fields, to the text of 詳細. The focus ends on the room
// type so that several rooms can be entered one after another.
void cEstDetailEditors::pbMadoSet_Click()
{
    cEstFormState &f = m_s.form;
    QWidget *type = m_w.W(EstCtl::cmbHeyaType);
    if (text(EstCtl::cmbHeyaType).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("部屋タイプが未設定です。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("間取詳細設定"));
        if (type)
            type->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto *detail = m_w.As<QLineEdit>(EstCtl::txtSyousai);
    // Read before the text is replaced, since setting a line edit's text moves its caret.
    const int caret = detail ? detail->cursorPosition() : 0;
    const QString entry = D::RoomEntry(text(EstCtl::txtHeyaKai), text(EstCtl::cmbHeyaKai), text(EstCtl::cmbHeyaType),
                                       text(EstCtl::txtHeyaSize));
    // The Tag of 詳細 is filled when the user types or clicks in that box. Its being non-empty, even
    // as "0", tells AddRoomEntry that the caret was placed by the user; its number is not used
    // here.
    const D::Caret r = D::AddRoomEntry(text(EstCtl::txtSyousai), caret, !f.C(EstCtl::txtSyousai).Tag.isEmpty(), entry);
    setText(EstCtl::txtSyousai, r.text);
    if (detail) {
        // Done after the text is set, because the returned caret belongs to the new text.
        detail->deselect();
        detail->setCursorPosition(r.caret);
    }
    if (type)
        type->setFocus(Qt::OtherFocusReason);
}

void cEstDetailEditors::pbMadoClr_Click()
{
    const QString t = text(EstCtl::txtSyousai);
    if (!t.isEmpty())
        setText(EstCtl::txtSyousai, D::RemoveLastRoomEntry(t));
    if (QWidget *type = m_w.W(EstCtl::cmbHeyaType))
        type->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------------
// Brokers and owners

void cEstDetailEditors::installAgents()
{
    cEstWidgets &w = m_w;
    for (int i = 0; i < 3; ++i) {
        if (auto *b = w.As<QPushButton>(EstCtl::pbURL(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbURL_Click(i); });
        if (auto *b = w.As<QPushButton>(EstCtl::pbDisp(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbDisp_Click(i); });
    }
}

// Opens the home page of the broker in the row. A name or a telephone number is enough to look the
// broker up.
void cEstDetailEditors::pbURL_Click(int row)
{
    const QString title = QStringLiteral("業者ホームページ表示エラー");
    const QString name = text(EstCtl::txtGyousya(row)), tel = text(EstCtl::txtGyouTel(row));
    if (name.isEmpty() && tel.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者情報が入力されていません。"), Mb::OKOnly | Mb::Critical, title);
        return;
    }
    // The address is read from the broker master at every click, never from the tip.
    const QString url = D::WebAddress(cEstRecord::GetAgentUrl(qint16(row), name, tel));
    if (url.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者情報が業者マスタに登録されていないかURLが未設定のため、ホームページを開けま"
                                      "せん。"),
                       Mb::OKOnly | Mb::Critical, title);
        return;
    }
    // A handler supplied by the program goes first; the shell's "open" is used when there is none.
    if (const auto &open = EstNeighbours().OpenWebAddress)
        open(url);
    else
        ShellHandlers::Execute(QStringLiteral("open"), url, QString());
}

// Opens the broker master on the broker of this row. The checks go from cheap to costly, and from
// the point where m_busy is set each way out must pass through done, directly or by refuse;
// otherwise the three buttons stay disabled.
void cEstDetailEditors::pbDisp_Click(int row)
{
    const QString title = QStringLiteral("業者表示エラー");
    const cEstNeighbours &n = EstNeighbours();
    // Message boxes and the password input below let events through, so a second click could
    // arrive while the first is still running; m_busy turns it away.
    if (!n.agentMaster || m_busy)
        return;
    cEstFormState &f = m_s.form;
    auto buttons = [&](bool on) {
        for (int i = 0; i < 3; ++i)
            f.C(EstCtl::pbDisp(i)).Enabled = on;
        m_host.Refresh();
    };
    m_busy = true;
    buttons(false);
    cWaitCursor wait;
    auto done = [&] {
        wait.Release();
        buttons(true);
        m_busy = false;
    };
    // The wait cursor goes before the message, so the user does not answer it under an hourglass,
    // and the buttons come back once it is closed.
    auto refuse = [&](const QString &message, int style) {
        wait.Release();
        Prompt::MsgBox(message, Mb::OKOnly | style, title);
        done();
    };
    if (n.BukkenOnlyAuthority && n.BukkenOnlyAuthority()) {
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("業者情報"), QStringLiteral("物件マスタ"),
                           QStringLiteral("権限チェックにより表示を中止"));
        refuse(QStringLiteral("表示する権限がありません。"), Mb::Critical);
        return;
    }
    const QString name = text(EstCtl::txtGyousya(row)), tel = text(EstCtl::txtGyouTel(row));
    if (name.isEmpty() && tel.isEmpty()) {
        refuse(QStringLiteral("業者情報が入力されていません。"), Mb::Critical);
        return;
    }
    qint32 kinds = 0;
    // Gives the broker's number in the master and fills kinds, which the owner check below needs.
    // A number below 1 means that there is no row to show.
    const qint32 no = cEstRecord::RegisterAgent(qint16(row), name, tel, QString(), QString(), QString(), true, kinds);
    if (no < 1) {
        refuse(QStringLiteral("業者情報が業者マスタに登録されていないため、詳細画面を表示できません。"), Mb::Critical);
        return;
    }
    // A true result ends the command without a message, with the buttons enabled again.
    if (m_host.CloseOverlapWindow()) {
        done();
        return;
    }
    m_host.CloseCheckWindow();
    m_host.CloseTagSupport();
    const cEstContext &ctx = m_s.ctx;
    // One broker window at a time: either this window has opened one and not yet been told of its
    // end, or one is found for the window that owns this one.
    if (m_agentMastHandle > 0 ||
        (ctx.mOwnerHwnd > 0 && ctx.svc.windows && ctx.svc.windows->FindAgentMaster(ctx.mOwnerHwnd))) {
        refuse(QStringLiteral("業者に関連する画面を複数開くことはできません。"), Mb::Exclamation);
        return;
    }
    // Noted for Check_Agent_Status, which needs the number to read the broker again and the row to
    // write it to.
    m_openAgentNo = no;
    m_openAgentRow = row;
    // Once the password has been accepted, m_ownerPassGiven lets later owners open without asking
    // again.
    if (!m_ownerPassGiven && kinds >= 4) {
        wait.Release();
        Prompt::MsgBox(QStringLiteral("オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。\r\n"),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("業者表示"));
        // Without the session there is no password to give: the owner stays closed.
        const bool granted = ctx.svc.session && ctx.svc.session->ShowPasswordInput(1) == -1;
        wait.Resume();
        if (!granted) {
            // Forgets the broker, so that a later Check_Agent_Status does not reload a row that
            // was not opened.
            m_openAgentNo = 0;
            done();
            return;
        }
        m_ownerPassGiven = true;
    }
    const bool readOnly = f.MasterCallType == 2;
    const qint32 handle =
        n.agentMaster->Open(this, m_host.WindowHandle(), readOnly ? 2 : 1, QString::number(no), name, true);
    // An editable window steps aside for the broker master and keeps its handle, which blocks a
    // second one. The read-only window stays visible and keeps no handle.
    if (!readOnly) {
        m_agentMastHandle = handle;
        m_host.HideWindow();
    }
    done();
}

// Takes up the form again after the broker master: frees the handle, reloads the noted broker into
// its row and shows the window. The window is shown even when the reading fails, since that error
// is caught inside.
void cEstDetailEditors::Check_Agent_Status()
{
    m_agentMastHandle = 0;
    if (m_openAgentNo >= 1) {
        // The other row to compare is 1 for row 0 and 0 for rows 1 and 2. If both rows name the
        // same broker, both get the new values.
        const int i = m_openAgentRow, j = i == 0 ? 1 : 0;
        // Compared before the boxes are rewritten; afterwards the changed row would no longer
        // match.
        const bool same = text(EstCtl::txtGyousya(j)) == text(EstCtl::txtGyousya(i)) &&
                          text(EstCtl::txtGyouTel(j)) == text(EstCtl::txtGyouTel(i));
        Err::Catch(
            [&] {
                // Without a row, for example after the broker was deleted, the boxes keep their
                // texts.
                const std::optional<QHash<QString, QString>> row = cAgentStore::LoadRowTexts(qint32(m_openAgentNo));
                if (row) {
                    // A column the row lacks raises, as a read of it from the statement would.
                    auto at = [&row](const QString &column) {
                        if (!row->contains(column))
                            Err::Raise(3265, QStringLiteral("コレクションに項目がありません。"), column);
                        return row->value(column);
                    };
                    // Holds back the change handlers, which would otherwise open suggestions and
                    // could clear the tips while the row is half written.
                    m_picking = true;
                    for (int r : same ? QList<int>{i, j} : QList<int>{i}) {
                        // Name, telephone, fax and mail are renewed; the mobile number in the
                        // fifth box is left as typed.
                        for (int c = 0; c < 4; ++c)
                            setText(kAgentBoxes[c].first(r), at(QString::fromUtf8(kAgentBoxes[c].second)));
                        m_s.form.C(EstCtl::pbURL(r)).ToolTip = at(QStringLiteral("URL"));
                    }
                    cEstModes::RefreshUrlButtons(m_s.ctx);
                    m_host.Refresh();
                    // The error handler clears the flag too: a column that raises midway would
                    // otherwise leave the boxes deaf to typing.
                    m_picking = false;
                }
            },
            [this](const TvError &) { m_picking = false; });
        m_openAgentNo = 0;
    }
    m_host.ShowWindow();
}

// ---------------------------------------------------------------------------------------------------------------
// The feature grid

void cEstDetailEditors::installFeatures()
{
    connect(&m_features, &cVFCheckGrid::ItemChecked, this, [this](QString &, bool &) { afterFeatureCheck(); });
    connect(&m_features, &cVFCheckGrid::ExitFocus, this, [this](short &key, short &shift) {
        if (QWidget *grid = m_w.W(EstCtl::fgTokusyoku))
            m_s.tabOrder->EnterFocus(grid, key, shift);
    });
    for (int i = 0; i < 4; ++i)
        if (auto *b = m_w.As<QPushButton>(EstCtl::pbTokusyoku(i)))
            connect(b, &QPushButton::clicked, this, [this, i] { pbTokusyoku_Click(i); });
    // Mouse events of a scrolling view go to its viewport, so a filter on the grid itself would
    // miss the clicks.
    if (auto *grid = m_w.As<cGridView>(EstCtl::fgTokusyoku))
        grid->viewport()->installEventFilter(this);
}

// Switches the undo button here and, when it is loaded, the one of the large check window, so that
// the two stay alike.
void cEstDetailEditors::setUndoEnabled(bool on)
{
    if (cSingleWindow<dVFCheckWin2>::IsLoaded())
        cSingleWindow<dVFCheckWin2>::Get().SetSyncpbBackEnabled(on);
    m_s.form.C(EstCtl::pbTokusyoku(3)).Enabled = on;
    m_host.Refresh();
}

// Brings the large window up to date after a change of ticks and turns undo off, as the kept state
// no longer belongs to the last step. A command that can be undone must turn it on again
// afterwards.
void cEstDetailEditors::afterFeatureCheck()
{
    if (cSingleWindow<dVFCheckWin2>::IsLoaded()) {
        dVFCheckWin2 &big = cSingleWindow<dVFCheckWin2>::Get();
        // Open for the header's grid: its undo buttons are not this grid's.
        if (big.SourceCheckGrid() != &m_features)
            return;
        big.RefreshChecked();
    }
    setUndoEnabled(false);
}

void cEstDetailEditors::pbTokusyoku_Click(int index)
{
    cEstFormState &f = m_s.form;
    // Column settings are kept per property kind: kind 3 uses the key "Tokusyoku3".
    const QString key = QStringLiteral("Tokusyoku") + QString::number(f.mSyubetu);
    switch (index) {
    case 0: {
        m_host.SetCheckGridColumns(&m_features, key);
        m_features.SetFocus();
        break;
    }
    case 1: {
        auto *button = m_w.W(EstCtl::pbTokusyoku(1));
        // Disabled for the length of the call, so that a second click during it cannot open the
        // window again.
        if (button)
            button->setEnabled(false);
        m_host.ShowCheckGridWindow(&m_features, QStringLiteral("特色"), key, m_w.W(EstCtl::frTokusyoku),
                                   EstCtl::pbTokusyoku(3), m_w.W(EstCtl::txtTokusyoku));
        if (button)
            button->setEnabled(true);
        break;
    }
    case 2: {
        // One digit for each feature, 1 for ticked and 0 for not. A single 1 makes the button
        // clear, after asking; with none it ticks all.
        const QString code = m_features.ShortCheckCode();
        if (code.contains(QLatin1Char('1'))) {
            if (Prompt::MsgBox(QStringLiteral("特色チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリッ"
                                              "クしてください。"),
                               Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                               QStringLiteral("特色一括クリア")) != Mb::Yes)
                return;
            // Ticks and text are kept for undo when the state is mixed, such as 1010. A fully
            // ticked 1111 is not stored and leaves the undo state as it was.
            if (code.contains(QLatin1Char('0'))) {
                m_features.SetUndoCheckCode(m_features.CheckCode());
                m_features.SetUndoCheckText(text(EstCtl::txtTokusyoku));
            }
            m_features.UncheckAll();
        } else {
            m_features.CheckAll();
        }
        // The order of these two calls counts: afterFeatureCheck turns undo off, so it has to be
        // turned on after it.
        afterFeatureCheck();
        setUndoEnabled(true);
        break;
    }
    case 3:
        // Undo goes one step back: the call after it disables the button again.
        m_features.Undo();
        afterFeatureCheck();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Long texts

void cEstDetailEditors::installLongTexts()
{
    cEstWidgets &w = m_w;
    // 詳細 already has this filter from installTyped. Qt does not add it twice but moves it to the
    // front, so eventFilter runs ahead of the key filter there.
    for (EstCtl::Control n :
         {EstCtl::txtTokki, EstCtl::txtBikou, EstCtl::txtTokusyoku, EstCtl::txtWebComm, EstCtl::txtMobComm,
          EstCtl::txtMemo, EstCtl::txtOFTokki, EstCtl::txtOFBikou, EstCtl::txtOFTokusyoku, EstCtl::txtOFWebComm,
          EstCtl::txtOFMobComm, EstCtl::txtOFMemo, EstCtl::txtSyousai, EstCtl::txtTorihiki})
        if (QWidget *box = w.W(n))
            box->installEventFilter(this);
    if (auto *feature = w.As<QLineEdit>(EstCtl::txtTokusyoku))
        // After the overflow helper's own step: 特色 opens and closes its box wherever the focus is.
        connect(feature, &QLineEdit::textChanged, this, [this, feature] {
            if (m_s.form.EventLocked())
                return;
            // A tick by the mouse takes the focus into the field, but the detail stays where it is: the next click
            // lands on the cell the user sees.
            auto *port = qobject_cast<cViewPort *>(m_w.W(EstCtl::VSViewPort1));
            const QPoint keep = port ? port->ScrollPos() : QPoint();
            m_of.Collapse(feature, m_of.OverflowOf(feature), true);
            // The scroll position is put back for mouse ticks alone; with the keyboard the detail
            // may follow the focus.
            if (m_featureClick && port)
                port->SetScrollPos(keep);
        });
    // A box left open beside the grid or the tag window closes once the focus goes anywhere else in the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // A null widget means that the focus left the program, and another window is not a move
        // within this one; the boxes stay open in both cases.
        if (!now || now->window() != &m_host.Window())
            return;
        for (EstCtl::Control n : {EstCtl::txtOFTokusyoku, EstCtl::txtOFWebComm, EstCtl::txtOFMobComm}) {
            auto *box = m_w.As<QPlainTextEdit>(n);
            if (box && box->isVisible() && !staysOpen(box, now))
                m_of.Hide(m_of.FieldOf(box), box, false);
        }
    });
    if (auto *b = w.As<QPushButton>(EstCtl::pbWebCopy))
        connect(b, &QPushButton::clicked, this, [this] { pbWebCopy_Click(); });
    if (auto *b = w.As<QPushButton>(EstCtl::pbWebPaste))
        connect(b, &QPushButton::clicked, this, [this] { pbWebPaste_Click(); });
}

void cEstDetailEditors::lineBreak(QLineEdit *field)
{
    // The break goes in front of a selection, which stays.
    const int pos = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const QString t = field->text();
    field->setText(t.left(pos) + QStringLiteral("\r\n") + t.mid(pos)); // its change opens the overflow box
    // The break counts as two characters: "abcd" broken at 2 becomes "ab", CR, LF, "cd", and the
    // caret goes to 4, in front of "c".
    field->setCursorPosition(pos + 2);
    if (QPlainTextEdit *box = m_of.OverflowOf(field))
        m_of.Sync(field, box, false);
}

// Tells whether the overflow box may stay while the focus is on the given widget. Its own field
// and the box itself count for each box; beyond that, 特色 allows the feature grid and the two web
// comments the tag window.
bool cEstDetailEditors::staysOpen(QPlainTextEdit *overflow, QWidget *now) const
{
    if (!now)
        return false;
    const QString name = overflow->objectName();
    QLineEdit *field = m_of.FieldOf(overflow);
    if (now == field || now == overflow)
        return true;
    if (name == EstCtl::txtOFTokusyoku) {
        // Children count as well, since the focus can be on a part inside the grid rather than on
        // the grid itself.
        QWidget *grid = m_w.W(EstCtl::fgTokusyoku);
        return grid && (now == grid || grid->isAncestorOf(now));
    }
    if (name == EstCtl::txtOFWebComm || name == EstCtl::txtOFMobComm)
        return cSingleWindow<dTagSupport>::IsLoaded() && dTagSupport::IsFocus(now);
    return false;
}

// Keeps a copy of the PC comment in the Tag of the mobile comment. It is a snapshot: later edits
// of the PC comment are not pasted until it is copied again. A blank comment disables pasting.
void cEstDetailEditors::pbWebCopy_Click()
{
    cEstFormState &f = m_s.form;
    const QString web = text(EstCtl::txtWebComm);
    if (!web.trimmed().isEmpty()) {
        f.C(EstCtl::txtMobComm).Tag = web;
        f.C(EstCtl::pbWebPaste).Enabled = true;
    } else {
        f.C(EstCtl::pbWebPaste).Enabled = false;
    }
    m_host.Refresh();
}

void cEstDetailEditors::pbWebPaste_Click()
{
    // The warning about tags appears at the first paste; m_pasted then suppresses it.
    if (!m_pasted) {
        Prompt::MsgBox(QStringLiteral("※ 注意 ※\r\nPCWebコメントのデータを携帯用Webコメントに貼付けます。\r\n携帯電話に"
                                      "よっては正しく表示できないタグもありますので、注意して貼付けてください。"),
                       Mb::OKOnly | Mb::Exclamation);
        m_pasted = true;
    }
    // Replaces the whole mobile comment with the copy; it is not inserted at the caret.
    if (auto *mobile = m_w.As<QLineEdit>(EstCtl::txtMobComm))
        mobile->setText(m_s.form.C(EstCtl::txtMobComm).Tag);
    if (QWidget *b = m_w.W(EstCtl::pbWebPaste))
        b->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------------
// Document folders

void cEstDetailEditors::CopyDocumentFolder(qint32 source, qint32 target)
{
    // Property numbers start at 1; without two real numbers there is no folder to copy and no
    // message.
    if (source < 1 || target < 1)
        return;
    QString error;
    if (!D::CopyFolder(D::DocumentFolder(gAppPath, source), D::DocumentFolder(gAppPath, target), error))
        FileError(error);
}

void cEstDetailEditors::DeleteDocumentFolder(const QString &number)
{
    QString error;
    if (!D::DeleteDocumentFolder(gAppPath, number, error))
        FileError(error);
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool cEstDetailEditors::eventFilter(QObject *watched, QEvent *event)
{
    // The order of the branches matters: grid and lists come first and return, then keys, then the
    // mouse, then focus. True swallows the event; false lets the widget handle it as usual.
    const QString name = watched->objectName();
    const QEvent::Type type = event->type();
    // The grid ticks on the release; the click is over once the release has been handled.
    if (auto *grid = m_w.As<cGridView>(EstCtl::fgTokusyoku); grid && watched == grid->viewport()) {
        if (type == QEvent::MouseButtonPress)
            m_featureClick = true;
        else if (type == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { m_featureClick = false; });
        return false;
    }
    // A list that loses the focus closes, whether or not something was picked.
    if (auto *list = qobject_cast<QTreeWidget *>(watched)) {
        if (type == QEvent::KeyPress)
            return listKey(list, static_cast<QKeyEvent *>(event)->key());
        if (type == QEvent::FocusOut)
            list->hide();
        return false;
    }
    if (type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries the keypad modifier; without removing it, the exact
        // comparisons with Ctrl and Shift below would fail for that key.
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        // The key has not yet been handled, so this is the caret before it. What matters is that
        // the Tag becomes non-empty, which pbMadoSet_Click reads as a caret set by the user.
        if (name == EstCtl::txtSyousai && !KeepsMarker(k->key()))
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                m_s.form.C(name).Tag = QString::number(box->cursorPosition());
        // The long texts take Enter before the focus sink, which swallows it in every text box.
        if (auto *field = qobject_cast<QLineEdit *>(watched); field && IsEnter(k) && m_of.OverflowOf(field)) {
            // From the memo, Enter goes to 種目 rather than by the tab order. If that box is
            // disabled, the key is swallowed and the focus stays; Ctrl+Enter still breaks the
            // line.
            if (name == EstCtl::txtMemo && mods != Qt::ControlModifier) {
                if (QWidget *kind = m_w.W(EstCtl::cmbSyumoku); kind && kind->isEnabled())
                    kind->setFocus(Qt::OtherFocusReason);
            } else if (mods == Qt::ControlModifier && name != EstCtl::txtTokusyoku) {
                lineBreak(field);
            } else {
                // Shift alone goes back; other combinations count as plain Enter, including
                // Ctrl+Enter in 特色.
                enter(field, mods == Qt::ShiftModifier ? mods : Qt::NoModifier); // no line breaks in 特色
            }
            return true;
        }
        // An open box: Enter moves on from the box, Shift+Enter back from its field, Ctrl+Enter makes a new line
        // (but in 特色, which takes none).
        if (auto *overflow = qobject_cast<QPlainTextEdit *>(watched);
            overflow && IsEnter(k) && m_of.FieldOf(overflow)) {
            QLineEdit *field = m_of.FieldOf(overflow);
            const bool feature = name == EstCtl::txtOFTokusyoku;
            if (mods == Qt::ShiftModifier) {
                // For 特色 Shift+Enter stops at its own field; for the others it goes on to the
                // field before.
                if (feature)
                    field->setFocus(Qt::OtherFocusReason);
                else
                    enter(field, Qt::ShiftModifier);
            } else if (mods == Qt::ControlModifier && !feature) {
                overflow->insertPlainText(QStringLiteral("\n"));
            } else {
                // Moves on from the box, not from its field, so the tab order must know the
                // overflow boxes too.
                enter(overflow, Qt::NoModifier);
            }
            return true;
        }
        const QString list = listOf(name);
        if (!list.isEmpty()) {
            // Down opens the list and puts the user into it. The key is used up in the read-only
            // window as well, though nothing opens there.
            if (k->key() == Qt::Key_Down) {
                // The read-only window's boxes take no pick.
                if (m_s.form.MasterCallType != 2)
                    suggest(name, true);
                return true;
            }
            // Escape closes the list but is passed on, so it keeps its usual meaning for the
            // window.
            if (k->key() == Qt::Key_Escape)
                if (QWidget *l = m_w.W(list))
                    l->hide();
        }
        return false;
    }
    // A click places the caret as typing does, so it sets the marker too; on the release the
    // position is final.
    if (type == QEvent::MouseButtonRelease && name == EstCtl::txtSyousai) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            m_s.form.C(name).Tag = QString::number(box->cursorPosition());
        return false;
    }
    if (type == QEvent::FocusIn) {
        focusIn(name);
        return false;
    }
    if (type == QEvent::FocusOut) {
        // A pop-up such as a context menu borrows the focus and gives it back, so the entry is not
        // finished and must not be reformatted.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            return false;
        auto *overflow = qobject_cast<QPlainTextEdit *>(watched);
        // 特記事項 and 備考 close as the overflow helper closes them; only Enter is theirs here.
        if (overflow && (name == EstCtl::txtOFTokki || name == EstCtl::txtOFBikou))
            return false;
        // The memo's overflow box is left out because it has a mask, whose colour focusOut has to
        // restore.
        if (overflow && name.startsWith(u"txtOF") && name != EstCtl::txtOFMemo) {
            // Some boxes stay open while the user works beside them: the feature grid, the tag window.
            QLineEdit *field = m_of.FieldOf(overflow);
            const bool keep = staysOpen(overflow, QApplication::focusWidget());
            // Shown again once the focus change is over, so that other handlers of the same event
            // cannot undo it. The QPointer covers the box being destroyed before then.
            if (keep)
                QTimer::singleShot(0, this, [this, field, overflow = QPointer<QPlainTextEdit>(overflow)] {
                    if (overflow && field)
                        m_of.Show(field, overflow, false);
                });
            return false;
        }
        focusOut(name);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Form state

QString cEstDetailEditors::text(const QString &name) const
{
    // A name the form does not hold reads as empty, so callers can ask without a test.
    return m_s.form.Has(name) ? m_s.form.Text(name) : QString();
}

// Writes the form state first and then has the host redraw from it. An unknown name or an equal
// value ends here, which spares the refresh and the change handling it could set off.
void cEstDetailEditors::setText(const QString &name, const QString &value)
{
    if (!m_s.form.Has(name) || m_s.form.Text(name) == value)
        return;
    m_s.form.SetText(name, value);
    m_host.Refresh();
}
