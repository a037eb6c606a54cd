#pragma once
#include "search/cEnsenGrid.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What one condition control of the property search window holds, without the widget.
struct cSrchControl
{
    enum Kind { TextBox, DropList, Combo, CheckBox, Option };
    Kind kind = TextBox;
    QString Text;
    int ListIndex = -1;
    bool Checked = false;
    QString Tag;
    QStringList List;    // drop-down lists: their entries
    QList<int> ItemData; // and the item data of each entry
};

// The condition controls of the property search window fEstSrchEx by their given names (array elements as
// "txtKakuYY(1)"), with the window state the WHERE builder reads: the active condition tab, the broker kind,
// the three check lists' short codes, the railway grid and the two quick lists. The search window binds its
// widgets to these by the same names; the saved conditions are read into it without a window.
class cSrchFormState
{
public:
    cSrchFormState();

    bool Has(const QString &name) const { return m_controls.contains(name); }
    // An unknown name raises 340 (no such control element).
    cSrchControl &C(const QString &name);
    const cSrchControl &C(const QString &name) const;
    const QStringList &Names() const { return m_order; }

    QString Text(const QString &name) const { return C(name).Text; }
    // On a drop-down list the entry equal to the text is selected (-1 when none is).
    void SetText(const QString &name, const QString &text);
    int ListIndex(const QString &name) const { return C(name).ListIndex; }
    // Selects entry i (its text becomes the control's text); -1 selects none; outside a drop-down list's
    // entries raises 380. Combos without a fixed list (cobTrain, the station boxes) take any position.
    void SetListIndex(const QString &name, int index);
    // The item data of the chosen entry of a drop-down list; -1 when none is chosen.
    int ItemData(const QString &name) const;
    bool Checked(const QString &name) const { return C(name).Checked; }
    // An option button pressed releases the other buttons of its array.
    void SetChecked(const QString &name, bool down);

    // 1 管理情報, 2 管理情報2, 3 物件コード指定, 4 レインズ番号指定, 5 沿線駅検索.
    int ActiveTab = 1;
    // 1 the listing broker's properties, 3 the owner's, 2 a broker list with the own-company filter, else 0.
    int mAgentType = 0;
    // The own-company value taken at every build for broker kind 2.
    int mOwnCompany = 0;
    // Short check codes ("1" checked, "0" not, one per entry) of ofgSyubetu, ofgTokusyoku and ofgGazou.
    QString SyubetuCode, TokusyokuCode, GazouCode;
    // The quick lists of tabs 3 (VSFlexGrid2) and 4 (VSFlexGrid3).
    QStringList BukkenCodeList, ReinsList;
    cEnsenGrid grdEnsenEki;

private:
    void add(const QString &name, cSrchControl::Kind kind, const QStringList &list = {},
             const QList<int> &itemData = {});
    QHash<QString, cSrchControl> m_controls;
    QStringList m_order;
};
