#pragma once
#include "data/RecordFields.h"
#include "data/cCheckItems.h"
#include "data/cRowStamp.h"
#include "property/EstControls.h"
#include "property/cImageSlots.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What a control of the property master holds, without the widget: the record code reads and writes these, the
// window binds its widgets to them by the same places.
struct cControlState
{
    using Kind = RecordControlKind;
    static constexpr Kind TextBox = Kind::TextBox, Combo = Kind::Combo, DropList = Kind::DropList,
                          CheckBox = Kind::CheckBox, Ribbon = Kind::Ribbon, Button = Kind::Button,
                          Picture = Kind::Picture, Frame = Kind::Frame;
    Kind kind = TextBox;
    QString Text;
    bool Checked = false;
    int ListIndex = -1;
    QStringList List;
    QString Tag;
    QString ToolTip;
    QColor BackColor;
    QColor ForeColor;
    bool Enabled = true;
    bool Locked = false; // text boxes and combos: shown as they are, typing refused
    bool Visible = true;
};

// The control states of the property master window fEstMastEx, by their places in EstCtl's table (the first
// EstCtl::kFormCount), and by their given names for the names that arrive as data; array elements are named
// "txtTrain(0)". Besides the controls it holds the window variables the record code shares with the window
// (mSyubetu, mEditMode, ...), the two check lists and the image-slot state.
class cEstFormState : public RecordFields::tFieldForm<EstControlTag>
{
public:
    cEstFormState();

    bool Has(const QString &name) const;
    static bool Has(EstCtl::Control c) { return c.id >= 0 && c.id < EstCtl::kFormCount; }
    // The state of a control; an unknown name, or a control the form state does not hold (an array element
    // outside its array), raises 340 (no such control element).
    cControlState &C(const QString &name);
    const cControlState &C(const QString &name) const;
    cControlState &C(EstCtl::Control c);
    const cControlState &C(EstCtl::Control c) const;
    // Every control name, in the order of their places.
    const QStringList &Names() const { return m_order; }

    QString Text(const QString &name) const { return C(name).Text; }
    QString Text(EstCtl::Control c) const override { return C(c).Text; }
    // Sets the text as a program would (the record reader): nothing is stripped. On a drop-down list the entry
    // equal to the text is selected (index -1 when none is).
    void SetText(const QString &name, const QString &text);
    void SetText(EstCtl::Control c, const QString &text) override { SetText(c.str(), text); }
    // Sets the text as the user's typing does: the boxes whose change handling strips "|", "'" and "[" do so.
    void TypeText(const QString &name, const QString &text);
    bool Checked(const QString &name) const { return C(name).Checked; }
    void SetChecked(const QString &name, bool down) { C(name).Checked = down; }
    bool Checked(EstCtl::Control c) const override { return C(c).Checked; }
    void SetChecked(EstCtl::Control c, bool down) override { C(c).Checked = down; }
    int ListIndex(const QString &name) const { return C(name).ListIndex; }
    // Selects entry i of a list (its text becomes the control's text); -1 selects none. An index outside the list
    // raises 380 (invalid property value), as a list box does.
    void SetListIndex(const QString &name, int index);

    // The boxes that drop "|", "'" and "[" from typed text.
    static bool StripsForbiddenChars(const QString &name);

    // Pick lists the window fills when it loads: cobTrain (a blank, then the named lines of gRailLines),
    // cobStation (a blank, then the named stations of the first line), cmbSetback, cmbMadori(0/1) from
    // gMadoriTable, cmbHeyaType, cmbMadoriYobi(0/1) from the selectable-name list 32, cobRank, cmbTantousha,
    // cmbChisei, cobClass, cobHiki, cmbSyubetu.
    void LoadPickLists();
    // Loads ofgSyubetu with the special selections of mSyubetu's group and ofgTokusyoku with the features of
    // mSyubetu, from the master tables; both lists are cleared.
    void LoadCheckLists();

    // Empties the detail for a new property, with the event locks raised: texts empty (but txtSourceText),
    // txtTDate today "yy/mm/dd", the hidden codes of the transport boxes, txtKanrihi, txtMobComm, txtTokusyoku and
    // txtBukkenCode empty, every drop-down list but cmbSyubetu on its first entry (none when empty), other combos'
    // texts empty, check boxes clear (but chkButtonImage, chkRequest), pbURL tool tips and the pbHistory tag
    // empty, rbnBukkenKoukai(0) down and the other ribbons up (but rbnService, rbnDrawView, rbnSizeLock), the HP
    // ribbons of the plan and photo slots down and every other slot ribbon up (through their click handling),
    // both check lists clear, txtKumiai = mDefaultKumiai, the map flags off and the image slots reset for option 0.
    // Forgets the values kept from the last read.
    void ClearForm();
    // 0 opens the detail for input (enabled, window text on &HC0FFFF), 1 locks it (disabled, grey text on
    // &HE0E0E0), control by control as the window's rules say: txtDmyFocus stay enabled on ViewportBackColor,
    // txtHDate is always disabled, cmbTantousha opens only with AdminRights, pbSyubetu(3), pbTokusyoku(3) and
    // pbWebPaste end disabled; the read-only window (MasterCallType 2) keeps chkAgent as it is and pbYubin,
    // pbKokai and the slot ribbons disabled. Never touches Locked, Visible or the frames. Sets CheckListsEnabled.
    void LockControls(int state);
    // The read-only window's lock, once at load: every text box and combo Locked, chkRequest hidden, chkAgent,
    // pbMadoSet, pbMadoClr and the slot ribbons disabled, frControls(1), (3), (4), frChiban and frGazou disabled,
    // CheckListsLocked.
    void LockForReadOnly();
    // Raises or lowers all eight event locks and tells OnEventLock (the overflow editor's lock).
    void SetEventLock(bool value);
    // True while any of the eight event locks is raised.
    bool EventLocked() const;
    // The index of the first rbnBukkenKoukai ribbon that is down, 0 when none is.
    qint32 GetKoukaiOption() const;
    // ResizePhotoFlagTables, then every publication value with the defaults of the option.
    void ResetImageSlots(qint16 koukaiOption);
    // Re-creates the four photo tables (all off) for the property loaded, four pages at least, and keeps the photo
    // pager in range: a page beyond the tables goes back to page 0 (empty tag) with its boxes to be redrawn.
    void ResizePhotoFlagTables();

    // The click handling of a slot ribbon spHP(i)/spKaiin(i) whose state has just become value: under option 3
    // (rbnBukkenKoukai(3) down) a press is undone, under option 2 a member ribbon's release is undone (the map's
    // member ribbon spKaiin(9) is exempt from both), and value tells what the ribbon holds afterwards. The state
    // goes into Slots (the page from the Tag of pbPicSlide(0) / pbMadoriSlide(0)) or GoogleMapKaiin, and the
    // ribbon takes its caption and colour. Names that are no slot ribbon are left alone.
    void SlotRibbonClick(const QString &name, bool &value);
    // Sets a ribbon's state as code does. A slot ribbon whose state changes runs its click handling, so the
    // rules, caption, colour and tables stay in step (an unchanged one only has its look applied again).
    void SetRibbon(const QString &name, bool down);
    // Puts the ribbons of the sliding slots in step with the tables of the page shown: kind 2 the photo ribbons
    // spHP/spKaiin(4..8), any other kind the plan ribbons (1..2).
    void RefreshSlotPublishRibbons(int kind);
    static bool IsSlotRibbon(const QString &name);
    // Class box colours of a stored class 0-3; other values leave them.
    void ColourClassBox(int bunrui);

    // Window variables shared with the record code.
    int mSyubetu = 0;     // kind 0-4 shown
    int mEditMode = 1;    // 1 new, 2 edit, 3 copy
    int mReadResult = -1; // 0 read, -1 not read
    qint16 mBunruiIndex = 0;
    qint16 mHpKoukai = 0;
    qint32 mKoukaiOption = 0;
    qint32 mAfterKoukaiOption = 0;
    QString mDefaultKumiai; // [Unit] Kumiai: 管理組合 of a new property, then of the last one registered
    qint32 mTouNo = 0;
    bool GoogleMap = false;
    bool GoogleMapKaiin = false;
    int MasterCallType = 0;  // 0 main list window, 1 one property, 2 one property read-only
    bool AdminRights = true; // the operator has administrator rights (cmbTantousha opens only then)

    // The event locks: each keeps one group of change handlers quiet while code fills the fields.
    bool mEventLockClass = false;   // the 物件分類 combo
    bool mEventLockBukken = false;  // 物件名 and its suggestions
    bool mEventLockAddress = false; // 住所1 and its suggestions
    bool mEventLockAgent = false;   // the broker boxes
    bool mEventLockHpUp = false;    // the HP ribbon RbnHpUp
    bool mEventLockTanka = false;   // the 坪単価 recalculation
    bool mEventLockKenpei = false;  // 建ぺい率 / 容積率
    bool mEventLockKanri = false;   // 管理会社
    // Called by SetEventLock with its value: the window locks its overflow editor with it.
    std::function<void(bool)> OnEventLock;
    // Called at the end of ClearForm: the window brings what it derives from the emptied boxes up to date (the
    // clear sets texts without their change handlers).
    std::function<void()> OnCleared;

    // What the window applies to its two check-list grids (ofgSyubetu, ofgTokusyoku): Enabled and Locked.
    bool CheckListsEnabled = true;
    bool CheckListsLocked = false;
    // The detail viewport's back colour, which the focus catchers txtDmyFocus take on every lock change.
    QColor ViewportBackColor = QColor(240, 240, 240);

    cCheckItems ofgSyubetu;   // special selections (特選), code length 200
    cCheckItems ofgTokusyoku; // features (特色), synchronised with txtTokusyoku
    cImageSlots Slots;

    // The state of every control as the last read left it, and the stored values it was filled from (column
    // name, or "諸費用マスタ:i:column" / "B_物件接道:i:column" for the side rows). The writer stores a value
    // back unchanged when its fields still hold what the read put there.
    std::vector<cControlState> ReadControls; // by place; empty when nothing was read
    QString ReadTokusenCode, ReadTokusyokuCode;
    QHash<QString, QVariant> ReadValues;
    bool HasReadValues = false;
    // The stored rows as the last read found them (the property's row under "B_物件", each side row under
    // "<table>:<表示順>"), so that a save can tell whether another computer wrote them since. 物件情報更新 only
    // marks a row for the home-page upload, which every save and this window's image changes set again.
    cRowStamp ReadRows{{QStringLiteral("編集日"), QStringLiteral("物件情報更新")}};
    void KeepRead();
    void ForgetRead();
    // The values the last write of the stored row put under each key (while RecordWrites is on), and taking
    // them, with the controls as they are now, as the read copy once the save stands.
    QHash<QString, QVariant> WrittenValues;
    bool RecordWrites = false;
    void KeepWritten(const QString &key, const QVariant &value) override
    {
        if (RecordWrites)
            WrittenValues.insert(key, value);
    }
    void TakeWrittenAsRead();
    // True when every control (and, for ofgSyubetu/ofgTokusyoku, the list's code) is as the last read left it.
    bool UnchangedSinceRead(const QList<EstCtl::Control> &controls) const override;
    // The check lists, for the field walk; reading sets the current and the origin code.
    QString CheckCode(EstCtl::Control list) const override;
    void SetReadCheckCode(EstCtl::Control list, const QString &code) override;
    void KeepValue(const QString &key, const QVariant &value) override { ReadValues.insert(key, value); }
    const QVariant *KeptValue(const QString &key) const override;

private:
    // The state of the control of the place, raising 340 with the name asked for outside the form state's places.
    cControlState &at(int id, const QString &name);
    std::vector<cControlState> m_controls; // by place
    QStringList m_order;
};
