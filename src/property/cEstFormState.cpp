/*
 * Holds the state of the property window's controls without widgets, and applies to it the rules
 * that loading, clearing, locking and publishing follow. A control's place is the index into both
 * the state vector and the name list, and access by name or by control ends in one range check. A
 * change of a slot ribbon runs through SetRibbon into SlotRibbonClick, which may refuse it, stores
 * the result for the page named in the pager button's Tag, and sets caption and colour. A copy of
 * the controls and stored values is kept at each read, so that a later write can tell which fields
 * are untouched.
 */
#include "property/cEstFormState.h"

#include "core/BgrColor.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/MasterTables.h"
#include "data/RankList.h"
#include "data/mShellTvText.h"
#include "property/cEstContext.h"

namespace {
using K = cControlState::Kind;

// The looks of the slot ribbons, colour values &HBBGGRR.
constexpr quint32 kHpOn = 0xC0C0FF;
// The order is blue, green, red: 0xFFFF00 has blue and green full and no red, so it shows cyan
// where an RGB reading would give yellow.
constexpr quint32 kMemberOn = 0xFFFF00;
constexpr quint32 kSlotOff = 0x80FF80;

// "spHP(i)" / "spKaiin(i)": which ribbon row and which slot, false for any other name.
bool ParseSlotRibbon(const QString &name, bool &hp, int &index)
{
    // On a name that is no slot ribbon, hp and index keep what the caller put there, which is why
    // callers initialise both first.
    for (const bool row : {true, false})
        if (const int i = (row ? EstCtl::spHP : EstCtl::spKaiin).IndexOf(name); i >= 0) {
            hp = row;
            index = i;
            return true;
        }
    return false;
}

// Caption and colour of a slot ribbon for its state.
void ApplySlotLook(cControlState &c, bool hp, int index)
{
    const bool down = c.Checked;
    if (hp) {
        c.Text = down ? QStringLiteral("公開") : QStringLiteral("非公開");
        c.BackColor = BgrColor(down ? kHpOn : kSlotOff);
        return;
    }
    // Slot 9 has its own captions on the member row only; the HP row has already returned, so
    // spHP(9) reads 公開 or 非公開 like its neighbours.
    if (index == 9)
        c.Text = down ? QStringLiteral("Gマップ会員") : QStringLiteral("Gマップ一般");
    else
        c.Text = down ? QStringLiteral("会員") : QStringLiteral("一般");
    c.BackColor = BgrColor(down ? kMemberOn : kSlotOff);
}

// A page number kept as text in a slide button's tag; an empty or unreadable tag is page 0.
int PageOfTag(const QString &tag)
{
    // "2" gives 2, "" and "x" give 0, but "-1" gives -1, so callers that index a table check the
    // lower bound too.
    bool ok = false;
    const int page = tag.trimmed().toInt(&ok);
    return ok ? page : 0;
}

// Names are taken as read, empty ones included, so an entry's place here equals its place in the
// list read.
QStringList RankNames(int list)
{
    QStringList out;
    for (const RankList::Entry &e : RankList::Read(list))
        out << e.name;
    return out;
}
} // namespace

cEstFormState::cEstFormState()
{
    // Kind and name are filled in the same pass by the same id; the loops over m_controls
    // elsewhere rely on m_order.at(id) naming the same control.
    m_controls.resize(std::size_t(EstCtl::kFormCount));
    for (int id = 0; id < EstCtl::kFormCount; ++id) {
        m_controls[std::size_t(id)].kind = EstCtl::Control{id}.kind();
        m_order << EstCtl::Control{id}.str();
    }
    C(EstCtl::cobClass).List = Code::BunruiNames();
    C(EstCtl::cobHiki).List = {QString(), QStringLiteral("上旬"), QStringLiteral("中旬"), QStringLiteral("下旬")};
    C(EstCtl::cmbSetback).List = {QString(), QStringLiteral("無"), QStringLiteral("有"), QStringLiteral("済")};
    C(EstCtl::cmbHeyaType).List = {QString(),
                                   QStringLiteral("和"),
                                   QStringLiteral("洋"),
                                   QStringLiteral("K"),
                                   QStringLiteral("D"),
                                   QStringLiteral("DK"),
                                   QStringLiteral("L"),
                                   QStringLiteral("LK"),
                                   QStringLiteral("LD"),
                                   QStringLiteral("LDK"),
                                   QStringLiteral("S"),
                                   QStringLiteral("納戸"),
                                   QStringLiteral("書斎")};
    C(EstCtl::cmbHeyaKai).List = {QString(), QStringLiteral("Ｆ"), QStringLiteral("階")};
    for (int i = 0; i < 2; ++i)
        C(EstCtl::cmbMadori(i)).List = {QString()};
    ofgSyubetu.SetCodeCount(QStringLiteral("200"));
    ofgTokusyoku.SetCodeCount(QStringLiteral("200"));
    // The slot ribbons start up and captioned, so a first state set by code that changes nothing still shows.
    for (int i = 0; i <= 10; ++i) {
        // The ribbons are already up, so these calls take SetRibbon's unchanged path: the look is
        // applied and nothing is written to Slots.
        SetRibbon(EstCtl::spHP(i), false);
        SetRibbon(EstCtl::spKaiin(i), false);
    }
}

cControlState &cEstFormState::at(int id, const QString &name)
{
    // Both forms of C come through here, and the indexing below the check relies on Raise not
    // returning. The name serves only the message.
    if (id < 0 || id >= EstCtl::kFormCount)
        Err::Raise(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(name),
                   QStringLiteral("fEstMastEx"));
    return m_controls[std::size_t(id)];
}

bool cEstFormState::Has(const QString &name) const
{
    const std::optional<EstCtl::Control> c = EstCtl::Control::Find(name);
    return c && Has(*c);
}

cControlState &cEstFormState::C(const QString &name)
{
    const std::optional<EstCtl::Control> c = EstCtl::Control::Find(name);
    // -1 stands for a name that was not found; it lies outside the range, so it raises the same
    // error 340 as a place the form state does not hold.
    return at(c ? c->id : -1, name);
}

const cControlState &cEstFormState::C(const QString &name) const
{
    // The cast only reuses the lookup: at changes nothing, and the result goes out const again.
    return const_cast<cEstFormState *>(this)->C(name);
}

cControlState &cEstFormState::C(EstCtl::Control c)
{
    return at(c.id, c.str());
}

const cControlState &cEstFormState::C(EstCtl::Control c) const
{
    return const_cast<cEstFormState *>(this)->C(c);
}

void cEstFormState::SetText(const QString &name, const QString &text)
{
    cControlState &c = C(name);
    // A drop-down list shows nothing but its own entries: text that matches none leaves index -1
    // and an empty Text, so the text passed in is lost. With equal entries the first is selected.
    if (c.kind == K::DropList) {
        c.ListIndex = int(c.List.indexOf(text));
        c.Text = c.ListIndex >= 0 ? text : QString();
        return;
    }
    // Other kinds take the text as it is, and ListIndex stays where it was, even on a combo whose
    // list contains the text.
    c.Text = text;
}

bool cEstFormState::StripsForbiddenChars(const QString &name)
{
    static const QStringList names = {EstCtl::txtTantousya, EstCtl::txtTesuu, EstCtl::txtTokki,
                                      EstCtl::txtTokusyoku, EstCtl::txtMemo,  EstCtl::txtBikou};
    return names.contains(name);
}

void cEstFormState::TypeText(const QString &name, const QString &text)
{
    // Text made of spaces alone skips the stripping and is stored as typed.
    if (StripsForbiddenChars(name) && !Vb::Trim(text).isEmpty())
        SetText(name, mShellTv::StripForbiddenChars(text, 0));
    else
        SetText(name, text);
}

void cEstFormState::SetListIndex(const QString &name, int index)
{
    cControlState &c = C(name);
    // A list of three entries accepts -1 to 2; an empty list accepts only -1.
    if (index < -1 || index >= c.List.size())
        Err::Raise(380, QStringLiteral("プロパティの値が不正です。"), QStringLiteral("fEstMastEx"));
    c.ListIndex = index;
    c.Text = index >= 0 ? c.List.at(index) : QString();
}

// Just the List of each control is replaced. ListIndex and Text stay as they were, so a selection
// made before a reload may no longer match its entry until it is set again.
void cEstFormState::LoadPickLists()
{
    // The leading blank makes entry 0 mean no choice. Unnamed lines are skipped, so places do not
    // map straight back to gRailLines: lines A, unnamed, B give blank, A, B, with B at 2 and not
    // 3.
    QStringList lines{QString()}, stations{QString()};
    for (const RailLine &line : std::as_const(gRailLines))
        if (!line.沿線名.isEmpty())
            lines << line.沿線名;
    // With no lines loaded the station list is the blank alone; the test also keeps first() off an
    // empty list.
    if (!gRailLines.isEmpty())
        for (const RailStation &st : gRailLines.first().Stations)
            if (!st.駅名.isEmpty())
                stations << st.駅名;
    C(EstCtl::cobTrain).List = lines;
    C(EstCtl::cobStation).List = stations;
    QStringList madori{QString()};
    // No entry is skipped here, so row i of gMadoriTable is list entry i + 1.
    for (const MadoriEntry &e : gMadoriTable)
        madori << e.間取;
    for (int i = 0; i < 2; ++i) {
        C(EstCtl::cmbMadori(i)).List = madori;
        C(EstCtl::cmbMadoriYobi(i)).List = RankNames(32);
    }
    C(EstCtl::cobRank).List = RankNames(0);
    C(EstCtl::cmbTantousha).List = RankNames(29);
    C(EstCtl::cmbChisei).List = RankNames(31);
    // The entry index is the kind: the five kinds always, then any further entry but the all-kinds one ("物件",
    // which a new database leaves without a row).
    QStringList kinds;
    for (qsizetype i = 0; i < gKindTable.size(); ++i) {
        const QString &name = gKindTable.at(i).種別;
        // An empty name among the first five is kept as well; dropping it would move each later
        // kind up by one and break the match between index and kind. For the same reason this list
        // has no leading blank.
        if (i < 5 || (name != QStringLiteral("物件") && !name.isEmpty()))
            kinds << name;
    }
    C(EstCtl::cmbSyubetu).List = kinds;
}

void cEstFormState::LoadCheckLists()
{
    auto fill = [](cCheckItems &list, const QList<MasterItem> &items) {
        // Refilling starts from a reset list, and the keys run "1", "2", ... in table order, so
        // row i of the master table gets key i + 1.
        list.Reset();
        int key = 0;
        for (const MasterItem &m : items)
            list.Items()->Add(QString::number(++key), m.名称);
        list.Clear();
    };
    // Kinds 0 to 2 share the first group of special selections, the later ones the second: kind 2
    // gives group 0, kind 3 gives group 1.
    const int group = mSyubetu <= 2 ? 0 : 1;
    fill(ofgSyubetu, group < gTokusenTable.size() ? gTokusenTable.at(group) : QList<MasterItem>{});
    // The features are kept per kind, not per group, and there is no range test as for the groups:
    // mSyubetu must be a valid index before this is called.
    fill(ofgTokusyoku, gTokusyokuTable[mSyubetu]);
}

void cEstFormState::ClearForm()
{
    // Raised before the first box is emptied, so that handlers which honour the locks stay quiet
    // while the fields are half cleared.
    SetEventLock(true);
    static const QStringList keptChecks = {EstCtl::chkButtonImage, EstCtl::chkRequest};
    static const QStringList keptRibbons = {EstCtl::rbnService, EstCtl::rbnDrawView, EstCtl::rbnSizeLock};
    static const QStringList codeTags = {
        EstCtl::txtTrain(0),   EstCtl::txtTrain(1), EstCtl::txtTrain(2), EstCtl::txtStation(0), EstCtl::txtStation(1),
        EstCtl::txtStation(2), EstCtl::txtKanrihi,  EstCtl::txtMobComm,  EstCtl::txtTokusyoku,  EstCtl::txtBukkenCode};
    // The option ribbons first, so that the slot ribbons' rules below see option 0.
    for (int i = 0; i < 4; ++i)
        C(EstCtl::rbnBukkenKoukai(i)).Checked = i == 0;
    for (int id = 0; id < EstCtl::kFormCount; ++id) {
        const QString &name = m_order.at(id);
        cControlState &c = m_controls[std::size_t(id)];
        switch (c.kind) {
        case K::TextBox:
            if (name == EstCtl::txtSourceText)
                break;
            c.Text.clear();
            // The Tag of a box outside codeTags survives the clear; only these boxes lose the code
            // behind their text.
            if (codeTags.contains(name))
                c.Tag.clear();
            break;
        case K::Combo:
            c.Text.clear();
            c.ListIndex = -1;
            break;
        case K::DropList:
            // An empty list is given -1, because SetListIndex(name, 0) would raise 380 on it.
            if (name != EstCtl::cmbSyubetu)
                SetListIndex(name, c.List.isEmpty() ? -1 : 0);
            break;
        case K::CheckBox:
            if (!keptChecks.contains(name))
                c.Checked = false;
            break;
        case K::Button:
            if (EstCtl::pbURL.IndexOf(name) >= 0)
                c.ToolTip.clear();
            else if (name == EstCtl::pbHistory)
                c.Tag.clear();
            break;
        case K::Ribbon: {
            bool hp = false;
            int index = 0;
            // The expression is true for spHP(1), (2) and (4) to (8), and false for the other HP
            // slots and the whole member row. A changed ribbon writes into Slots on the page the
            // pagers still show, which is one reason the slot tables are reset after this loop.
            if (ParseSlotRibbon(name, hp, index))
                SetRibbon(name, hp && index != 0 && index != 3 && index != 9 && index != 10);
            else if (!keptRibbons.contains(name) && EstCtl::rbnBukkenKoukai.IndexOf(name) < 0)
                c.Checked = false;
            break;
        }
        default:
            break;
        }
    }
    SetText(EstCtl::txtTDate, Vb::Format(Clock::Today(), QStringLiteral("yy/mm/dd")));
    ofgSyubetu.Clear();
    ofgTokusyoku.Clear();
    SetText(EstCtl::txtKumiai, mDefaultKumiai);
    GoogleMap = false;
    GoogleMapKaiin = false;
    // Needs the boxes emptied first, since ResizePhotoFlagTables chooses its branch by the text of
    // txtBukkenNo. It also overwrites what the ribbon clicks above left in the tables.
    ResetImageSlots(0);
    // From here UnchangedSinceRead answers false until the next KeepRead, so no value of the
    // previous property counts as unchanged.
    ForgetRead();
    // The locks are flags, not counters: a caller that had raised them before ClearForm finds them
    // lowered afterwards. OnCleared below therefore runs with them down.
    SetEventLock(false);
    if (OnCleared)
        OnCleared();
}

void cEstFormState::LockControls(int state)
{
    // 0 opens; every other value locks.
    const bool open = state == 0;
    const bool readOnly = MasterCallType == 2;
    const QColor fore = open ? EstColor::WindowText() : EstColor::GreyText();
    const QColor back = open ? EstColor::Open() : EstColor::Locked();
    static const QStringList keptChecks = {EstCtl::chkButtonImage, EstCtl::chkRequest};
    static const QStringList keptRibbons = {EstCtl::rbnService, EstCtl::rbnDrawView, EstCtl::rbnSizeLock};
    static const QStringList flagButtons = {EstCtl::pbKDate(0),     EstCtl::pbKDate(1),     EstCtl::pbTDate,
                                            EstCtl::pbHistory,      EstCtl::pbWebCopy,      EstCtl::pbMadoSet,
                                            EstCtl::pbMadoClr,      EstCtl::pbTagCall(0),   EstCtl::pbTagCall(1),
                                            EstCtl::pbSyubetu(0),   EstCtl::pbSyubetu(1),   EstCtl::pbSyubetu(2),
                                            EstCtl::pbTokusyoku(0), EstCtl::pbTokusyoku(1), EstCtl::pbTokusyoku(2)};
    static const QStringList editButtons = {EstCtl::pbYubin, EstCtl::pbKokai(0), EstCtl::pbKokai(1), EstCtl::pbKokai(2),
                                            EstCtl::pbKokai(3)};
    // pbWebPaste opens again only when pbWebCopy has copied a Web comment.
    static const QStringList closedButtons = {EstCtl::pbSyubetu(3), EstCtl::pbTokusyoku(3), EstCtl::pbWebPaste};
    for (int id = 0; id < EstCtl::kFormCount; ++id) {
        const QString &name = m_order.at(id);
        cControlState &c = m_controls[std::size_t(id)];
        switch (c.kind) {
        case K::TextBox:
            if (EstCtl::txtDmyFocus.IndexOf(name) >= 0) {
                // The focus can still be parked on the image slots.
                c.BackColor = ViewportBackColor;
                c.Enabled = true;
                break;
            }
            c.ForeColor = fore;
            c.BackColor = back;
            c.Enabled = open && name != EstCtl::txtHDate;
            break;
        case K::Combo:
        case K::DropList:
            // The class box keeps its colours, because ColourClassBox gives it those of the class
            // and the general ones would wipe them out.
            if (name == EstCtl::cobClass) {
                c.Enabled = open;
                break;
            }
            c.ForeColor = fore;
            c.BackColor = back;
            // A single-property window keeps the kind it was opened with: its kind box stays locked.
            c.Enabled = open && (name != EstCtl::cmbTantousha || AdminRights) &&
                        (name != EstCtl::cmbSyubetu || MasterCallType == 0);
            break;
        case K::CheckBox:
            if (keptChecks.contains(name) || (readOnly && name == EstCtl::chkAgent))
                break;
            c.Enabled = open;
            break;
        case K::Picture:
            c.Enabled = open;
            break;
        case K::Button:
            // A button in none of the three lists keeps its Enabled. The pagers pbPicSlide and
            // pbMadoriSlide are such buttons, so locking the detail does not stop paging, and the
            // ends set by ResizePhotoFlagTables are not overruled.
            if (flagButtons.contains(name))
                c.Enabled = open;
            else if (editButtons.contains(name))
                c.Enabled = open && !readOnly;
            else if (closedButtons.contains(name))
                c.Enabled = false;
            break;
        case K::Ribbon:
            if (keptRibbons.contains(name))
                break;
            c.Enabled = open && !(readOnly && IsSlotRibbon(name));
            break;
        default: // frames, and no other kind is a form state's
            break;
        }
    }
    CheckListsEnabled = open;
}

void cEstFormState::LockForReadOnly()
{
    static const QStringList frames = {EstCtl::frControls(1), EstCtl::frControls(3), EstCtl::frControls(4),
                                       EstCtl::frChiban, EstCtl::frGazou};
    for (int id = 0; id < EstCtl::kFormCount; ++id) {
        const QString &name = m_order.at(id);
        cControlState &c = m_controls[std::size_t(id)];
        // Locked is separate from Enabled: a later LockControls(0) may enable these boxes, but it
        // leaves Locked alone, so they still refuse typing.
        if (c.kind == K::TextBox || c.kind == K::Combo || c.kind == K::DropList)
            c.Locked = true;
        else if (c.kind == K::Ribbon && IsSlotRibbon(name))
            c.Enabled = false;
        else if (c.kind == K::Frame && frames.contains(name))
            c.Enabled = false;
    }
    C(EstCtl::chkRequest).Visible = false;
    // This lasts because LockControls passes over chkAgent while MasterCallType is 2; with another
    // value the next LockControls(0) would enable it again.
    C(EstCtl::chkAgent).Enabled = false;
    C(EstCtl::pbMadoSet).Enabled = false;
    C(EstCtl::pbMadoClr).Enabled = false;
    CheckListsLocked = true;
}

void cEstFormState::SetEventLock(bool value)
{
    // The two chains cover all eight flags that EventLocked tests; a new lock has to be added in
    // both places. Code may also raise a single flag directly, and then OnEventLock is not called.
    mEventLockClass = mEventLockBukken = mEventLockAddress = mEventLockAgent = value;
    mEventLockHpUp = mEventLockTanka = mEventLockKenpei = mEventLockKanri = value;
    if (OnEventLock)
        OnEventLock(value);
}

bool cEstFormState::EventLocked() const
{
    return mEventLockClass || mEventLockBukken || mEventLockAddress || mEventLockAgent || mEventLockHpUp ||
           mEventLockTanka || mEventLockKenpei || mEventLockKanri;
}

qint32 cEstFormState::GetKoukaiOption() const
{
    // The lowest index wins if more than one ribbon is down.
    for (int i = 0; i < 4; ++i)
        if (C(EstCtl::rbnBukkenKoukai(i)).Checked)
            return i;
    return 0;
}

void cEstFormState::ResetImageSlots(qint16 koukaiOption)
{
    // The size comes first: it re-creates the photo tables with everything off, so defaults set
    // before it would be lost.
    ResizePhotoFlagTables();
    Slots.ResetPhotoFlags(koukaiOption);
    Slots.ResetMadoriFlags(koukaiOption);
    Slots.ResetMovieFlags(koukaiOption);
}

void cEstFormState::ResizePhotoFlagTables()
{
    cControlState &next = C(EstCtl::pbPicSlide(0));
    cControlState &prev = C(EstCtl::pbPicSlide(1));
    // The Tag of the next button holds the page shown for both buttons; the previous button's Tag
    // is not used here.
    const int page = PageOfTag(next.Tag);
    if (Vb::Trim(Text(EstCtl::txtBukkenNo)).isEmpty()) {
        // The argument is the last page, not a count: 3 gives pages 0 to 3.
        Slots.ResizePhotoTables(3, false);
        if (page != 0) {
            next.Enabled = true;
            prev.Enabled = false;
            next.Tag = QStringLiteral("0");
        }
        return;
    }
    // The loaded record's number, kept in the box's tag.
    QString no = Vb::Trim(C(EstCtl::txtBukkenNo).Tag);
    // The tag goes before the text, so typing another number into the box does not change the
    // size; the text counts only while the tag is empty.
    if (no.isEmpty())
        no = Vb::Trim(Text(EstCtl::txtBukkenNo));
    bool ok = false;
    const qint32 n = no.toInt(&ok);
    // For a number that does not parse, n is 0 and ok is false, which lets LastPhotoPageFor tell
    // it from a real 0.
    const int last = cImageSlots::LastPhotoPageFor(n, ok);
    Slots.ResizePhotoTables(last, false);
    // With last = 3, page 5 falls back to page 0. The Tag must be emptied before the ribbons are
    // set, because their click handling reads the page from it and stores there. Photo column c
    // belongs to slot 4 + c, hence the shift.
    if (page > last) {
        next.Enabled = true;
        prev.Enabled = false;
        next.Tag.clear();
        for (int c = 0; c < 5; ++c) {
            SetRibbon(EstCtl::spHP(4 + c), Slots.mPhotoKokai[0][c]);
            C(EstCtl::picGazou(4 + c)).Tag.clear();
        }
    } else if (page < last) {
        // With last = 3, page 0 opens next alone, page 2 opens both, and page 3 falls to the
        // branch below, where there is no page to move on to.
        next.Enabled = true;
        prev.Enabled = page != 0;
    } else {
        next.Enabled = false;
    }
}

bool cEstFormState::IsSlotRibbon(const QString &name)
{
    bool hp = false;
    int index = 0;
    return ParseSlotRibbon(name, hp, index);
}

void cEstFormState::SlotRibbonClick(const QString &name, bool &value)
{
    bool hp = false;
    int index = 0;
    if (!ParseSlotRibbon(name, hp, index))
        return;
    // With option 3 down, pressing spHP(5) arrives as true and leaves as false. With option 2
    // down, releasing spKaiin(5) arrives as false and leaves as true, while releasing spHP(5) goes
    // through.
    const bool option2 = C(EstCtl::rbnBukkenKoukai(2)).Checked;
    const bool option3 = C(EstCtl::rbnBukkenKoukai(3)).Checked;
    const bool map = !hp && index == 9;
    // A refused change puts the ribbon back, and that state is handled as any other (it is never refused).
    if (!map && ((option3 && value) || (!hp && option2 && !value)))
        value = !value;
    // The state is written directly and not through SetRibbon, which would call this method again
    // when the state was put back.
    cControlState &c = C(name);
    c.Checked = value;

    const int photoPage = PageOfTag(C(EstCtl::pbPicSlide(0)).Tag);
    const int planPage = PageOfTag(C(EstCtl::pbMadoriSlide(0)).Tag);
    // Slots 4 to 8 are the five photo columns of the page shown: spHP(6) on page 2 is
    // mPhotoKokai[2][2].
    if (index >= 4 && index <= 8) {
        // A page beyond the tables has no entry to keep the state in.
        if (photoPage >= 0 && photoPage <= Slots.LastPhotoPage())
            (hp ? Slots.mPhotoKokai : Slots.mPhotoKaiin)[photoPage][index - 4] = value;
    } else if (index == 1 || index == 2) {
        // Slots 1 and 2 are plan columns 0 and 1, and there are two plan pages.
        if (planPage == 0 || planPage == 1)
            (hp ? Slots.mMadoriKokai : Slots.mMadoriKaiin)[planPage][index - 1] = value;
    } else if (index == 10) {
        (hp ? Slots.mMovieKokai : Slots.mMovieKaiin) = value;
    } else if (map) {
        // Only the map's member ribbon gets here. Slots 0 and 3 and spHP(9) match no branch: they
        // take the state and the look, and nothing is stored for them.
        GoogleMapKaiin = value;
    }
    ApplySlotLook(c, hp, index);
}

void cEstFormState::SetRibbon(const QString &name, bool down)
{
    cControlState &c = C(name);
    bool hp = false;
    int index = 0;
    if (!ParseSlotRibbon(name, hp, index)) {
        c.Checked = down;
        return;
    }
    // On this path nothing goes into Slots or GoogleMapKaiin, so setting a ribbon to the state it
    // already has does not correct a table entry that differs.
    if (c.Checked == down) {
        // No click: only the look is brought in line with the state.
        ApplySlotLook(c, hp, index);
        return;
    }
    // SlotRibbonClick expects a ribbon that has already changed, as after a real click. What it
    // leaves in value is dropped here, so a caller that needs the outcome reads Checked: under
    // option 3, SetRibbon(EstCtl::spHP(5), true) ends with the ribbon up.
    c.Checked = down;
    bool value = down;
    SlotRibbonClick(name, value);
}

void cEstFormState::RefreshSlotPublishRibbons(int kind)
{
    if (kind == 2) {
        const int page = PageOfTag(C(EstCtl::pbPicSlide(0)).Tag);
        // Click handling takes its page from the same Tag, so a pager must set the Tag before
        // calling this; the states then go back to the entries they came from. A stored true
        // refused under option 3 is written back as false.
        if (page < 0 || page > Slots.LastPhotoPage())
            return;
        for (int j = 0; j < 5; ++j) {
            SetRibbon(EstCtl::spHP(4 + j), Slots.mPhotoKokai[page][j]);
            SetRibbon(EstCtl::spKaiin(4 + j), Slots.mPhotoKaiin[page][j]);
        }
        return;
    }
    const int page = PageOfTag(C(EstCtl::pbMadoriSlide(0)).Tag);
    if (page != 0 && page != 1)
        return;
    for (int j = 0; j < 2; ++j) {
        SetRibbon(EstCtl::spHP(1 + j), Slots.mMadoriKokai[page][j]);
        SetRibbon(EstCtl::spKaiin(1 + j), Slots.mMadoriKaiin[page][j]);
    }
}

void cEstFormState::ColourClassBox(int bunrui)
{
    // The class's own colour behind a text that stands out on it; any other value leaves the box as it is.
    static const QColor kText[] = {{0, 0, 255}, {0, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // The range test also guards the index into kText, which has one entry for each class 0 to 3.
    if (bunrui < Code::kBunruiTsujo || bunrui > Code::kBunruiUridome)
        return;
    cControlState &c = C(EstCtl::cobClass);
    c.ForeColor = kText[bunrui];
    // The class colours are in QRgb order, unlike the ribbon constants that go through BgrColor.
    // This QColor constructor ignores alpha, so the colour is opaque.
    c.BackColor = QColor(QRgb(Code::BunruiColour(bunrui)));
}

void cEstFormState::KeepRead()
{
    // Copies whole states by place, to be called once the fields are filled. The stored values do
    // not come from here: KeepValue collects them during the read.
    ReadControls = m_controls;
    ReadTokusenCode = ofgSyubetu.CheckCode();
    ReadTokusyokuCode = ofgTokusyoku.CheckCode();
    HasReadValues = true;
}

void cEstFormState::TakeWrittenAsRead()
{
    // Written keys replace the read ones, and keys the write did not touch keep their read value.
    for (auto it = WrittenValues.cbegin(); it != WrittenValues.cend(); ++it)
        ReadValues.insert(it.key(), it.value());
    WrittenValues.clear();
    // Takes the controls as they are at this moment, so it has to run before further input;
    // otherwise an edit made after the save would pass as already stored.
    KeepRead();
}

void cEstFormState::ForgetRead()
{
    WrittenValues.clear();
    ReadControls.clear();
    ReadValues.clear();
    ReadTokusenCode.clear();
    ReadTokusyokuCode.clear();
    HasReadValues = false;
    ReadRows.Clear();
}

bool cEstFormState::UnchangedSinceRead(const QList<EstCtl::Control> &controls) const
{
    // Without a read copy everything counts as changed, so a new property has no field taken as
    // unchanged.
    if (!HasReadValues)
        return false;
    for (const EstCtl::Control c : controls) {
        // The check lists are compared by their code and must be handled before the place lookup
        // below, since their ticks are not part of a cControlState.
        if (c == EstCtl::ofgSyubetu) {
            if (ofgSyubetu.CheckCode() != ReadTokusenCode)
                return false;
            continue;
        }
        if (c == EstCtl::ofgTokusyoku) {
            if (ofgTokusyoku.CheckCode() != ReadTokusyokuCode)
                return false;
            continue;
        }
        // A control with no state to compare counts as changed, the cautious answer for a writer.
        if (!Has(c) || ReadControls.empty())
            return false;
        const cControlState &now = m_controls[std::size_t(c.id)];
        const cControlState &read = ReadControls[std::size_t(c.id)];
        // Colours, Enabled, Locked and List are left out, so locking or reopening the detail does
        // not make a field look edited. Tag is included because some boxes keep a code there that
        // can change while the text stays the same.
        if (now.Text != read.Text || now.Checked != read.Checked || now.ListIndex != read.ListIndex ||
            now.Tag != read.Tag)
            return false;
    }
    return true;
}

QString cEstFormState::CheckCode(EstCtl::Control list) const
{
    return list == EstCtl::ofgSyubetu ? ofgSyubetu.CheckCode() : ofgTokusyoku.CheckCode();
}

void cEstFormState::SetReadCheckCode(EstCtl::Control list, const QString &code)
{
    // Any list other than ofgSyubetu is taken as ofgTokusyoku; there is no error for a control
    // that is neither.
    cCheckItems &l = list == EstCtl::ofgSyubetu ? ofgSyubetu : ofgTokusyoku;
    l.SetCheckCode(code);
    l.SetOriginCode(code);
}

const QVariant *cEstFormState::KeptValue(const QString &key) const
{
    const auto it = ReadValues.constFind(key);
    // nullptr means that nothing was kept under the key, which differs from a kept Null value. The
    // pointer leads into ReadValues, so use it before KeepValue, TakeWrittenAsRead or ForgetRead
    // changes that hash.
    return it == ReadValues.constEnd() ? nullptr : &*it;
}
