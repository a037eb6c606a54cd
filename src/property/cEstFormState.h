#pragma once
#include "data/RecordFields.h"
#include "data/cCheckItems.h"
#include "property/EstControls.h"
#include "property/cImageSlots.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

// What a control of the property master holds, without the widget: the record code reads and writes these, the
// window binds its widgets to them by the same names.
struct cControlState
{
    using Kind = EstControlKind;
    static constexpr Kind TextBox = Kind::TextBox, Combo = Kind::Combo, DropList = Kind::DropList,
                          CheckBox = Kind::CheckBox, Ribbon = Kind::Ribbon, Button = Kind::Button,
                          Picture = Kind::Picture;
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
};

// The control states of the property master window fEstMastEx, by their given names; array elements are named
// "txtTrain(0)". Besides the controls it holds the window variables the record code shares with the window
// (mSyubetu, mEditMode, ...), the two check lists and the image-slot state.
class cEstFormState : public RecordFields::IFieldForm
{
public:
    cEstFormState();

    bool Has(const QString &name) const { return m_controls.contains(name); }
    // The state of a control; an unknown name raises 340 (no such control element).
    cControlState &C(const QString &name);
    const cControlState &C(const QString &name) const;
    // Every control name, in the order they were set up.
    const QStringList &Names() const { return m_order; }

    QString Text(const QString &name) const override { return C(name).Text; }
    // Sets the text as a program would (the record reader): nothing is stripped. On a drop-down list the entry
    // equal to the text is selected (index -1 when none is).
    void SetText(const QString &name, const QString &text) override;
    // Sets the text as the user's typing does: the boxes whose change handling strips "|", "'" and "[" do so.
    void TypeText(const QString &name, const QString &text);
    bool Checked(const QString &name) const override { return C(name).Checked; }
    void SetChecked(const QString &name, bool down) override { C(name).Checked = down; }
    int ListIndex(const QString &name) const { return C(name).ListIndex; }
    // Selects entry i of a list (its text becomes the control's text); -1 selects none. An index outside the list
    // raises 380 (invalid property value), as a list box does.
    void SetListIndex(const QString &name, int index);

    // The boxes that drop "|", "'" and "[" from typed text.
    static bool StripsForbiddenChars(const QString &name);

    // Pick lists the window fills when it loads: cmbSetback, cmbMadori(0/1) from gMadoriTable, cmbHeyaType,
    // cmbMadoriYobi(0/1) from the selectable-name list 32, cobClass, cobHiki, cmbSyubetu.
    void LoadPickLists();
    // Loads ofgSyubetu with the special selections of mSyubetu's group and ofgTokusyoku with the features of
    // mSyubetu, from the master tables; both lists are cleared.
    void LoadCheckLists();

    // Empties the form for a new property: texts (but txtSourceText) empty, txtTDate today "yy/mm/dd", the tags
    // named by the window emptied, every drop-down list but cmbSyubetu on its first entry, other combos' texts
    // empty, check boxes clear (but chkButtonImage, chkRequest), rbnBukkenKoukai(0) down and the other ribbons
    // up (but rbnService, rbnDrawView, rbnSizeLock), both check lists clear, txtKumiai = mDefaultKumiai, the
    // image slots reset for option 0 and the map flags off. Forgets the values kept from the last read.
    void ClearForm();
    // 0 opens the detail controls for typing; 1 locks them (disabled, grey text on &HE0E0E0).
    void LockControls(int mode);
    // The index of the first rbnBukkenKoukai ribbon that is down, 0 when none is.
    qint32 GetKoukaiOption() const;
    // Rebuilds the photo tables for the property in txtBukkenNo and fills every publication value with the
    // defaults of the option; keeps the photo page when it is still within the tables (else page 0 with an
    // empty tag) and sets pbPicSlide(0)/(1) to match.
    void ResetImageSlots(qint16 koukaiOption);
    // Sets a slot ribbon spHP(i)/spKaiin(i) and its caption and colour.
    void SetSlotRibbon(const QString &name, bool value);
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
    QString mDefaultKumiai;
    qint32 mTouNo = 0;
    bool GoogleMap = false;
    bool GoogleMapKaiin = false;
    bool mEventLock = false;

    cCheckItems ofgSyubetu;   // special selections (特選), code length 200
    cCheckItems ofgTokusyoku; // features (特色), synchronised with txtTokusyoku
    cImageSlots Slots;

    // The state of every control as the last read left it, and the stored values it was filled from (column
    // name, or "諸費用マスタ:i:column" / "B_物件接道:i:column" for the side rows). The writer stores a value
    // back unchanged when its fields still hold what the read put there.
    QHash<QString, cControlState> ReadControls;
    QString ReadTokusenCode, ReadTokusyokuCode;
    QHash<QString, QVariant> ReadValues;
    bool HasReadValues = false;
    void KeepRead();
    void ForgetRead();
    // True when every named control (and, for "ofgSyubetu"/"ofgTokusyoku", the list's code) is as the last read
    // left it.
    bool UnchangedSinceRead(const QStringList &names) const override;
    // The check lists by their names, for the field walk; reading sets the current and the origin code.
    QString CheckCode(const QString &list) const override;
    void SetReadCheckCode(const QString &list, const QString &code) override;
    void KeepValue(const QString &key, const QVariant &value) override { ReadValues.insert(key, value); }
    const QVariant *KeptValue(const QString &key) const override;

private:
    void add(const QString &name, cControlState::Kind kind, int count = 0);
    QHash<QString, cControlState> m_controls;
    QStringList m_order;
};
