#pragma once
#include "ui/cDropDownEditor.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class cOFTextHelper;
class ITouMastHost;
class cSuggestionFill;
class cTouWidgets;
struct cTouMastState;

// The field input of the building record: the shared drop-down over the coded boxes with the built year and month
// checks, the list buttons, the transport combos, the suggestion lists with the name's reading, the pop-out
// editors of the remark and the memo, the postal search and the tsubo and band labels. The window owns one,
// made once its Enter order is registered; it finds its widgets through the control constants.
class cTouFieldEditors : public QObject
{
public:
    cTouFieldEditors(cTouWidgets &widgets, cTouMastState &state, ITouMastHost &host);
    ~cTouFieldEditors() override;

    // A coded box got the focus: 国土法届出 brings the second page forward first, then the drop-down serves it.
    void CodedBox_GotFocus(QLineEdit *box);
    void ShowDropDownEditor(QLineEdit *box);
    // The box the drop-down serves (its Tag names it); nullptr when none.
    QLineEdit *GetDropDownTarget() const;
    // The drop-down's check on leaving or Enter; false refuses (after its message) and keeps the focus there.
    bool cmbDropDown_Validate();
    // The drop-down's leaving: its text goes back into the box it serves.
    void cmbDropDown_LostFocus();
    // The drop-down has just refused its text as the focus left it, and is taking the focus back.
    bool DropDownRefused() const { return m_refused; }
    // The list buttons: 0 種目, 1 施設・バス停名種別, 2 建物構造, 3 土地権利.
    void pbCustom_Click(int index);

    // The transport combos over their boxes, and back (cDropDownEditor::HandBackCombo); the box a combo covers.
    void PlaceComboOverBox(QLineEdit *box, QComboBox *combo);
    void HandBackCombo(QComboBox *combo);
    QLineEdit *ComboTarget(QComboBox *combo) const;
    // A line chosen in cobTrain (its entry), or its text emptied (-1 with an empty text).
    void cobTrain_Click(int index);

    // The suggestion lists refilled for a text: true when the query found no row.
    bool FillKanriList(const QString &text);
    bool FillTouNameList(const QString &text);
    bool FillAddressList(const QString &text);
    void AppendFurigana(const QString &reading);

    void pbYubin_Click();

    // While set, the suggestion lists and the pop-out boxes do not react to the program's filling.
    void LockFieldEvents(bool locked);
    cOFTextHelper &OFText() const { return *m_ofText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installDropDown();
    void installTransport();
    void installSuggestions();
    void installPopOuts();
    void installPostalAndLabels();
    // The year and month checks of the drop-down.
    static cDropDownEditor::Checker dropCheck();
    void fillStations(int line);
    // Fills the list for the text; offer shows it once it is known whether anything matched (maybe later).
    void fillList(const QString &list, const QString &text, std::function<void(bool none)> offer);
    bool fillNow(const QString &list, const QString &text);
    void suggest(const QString &box, bool intoList);
    void takeEntry(QTreeWidget *list);
    bool dropTabKey(QObject *watched, QEvent *event);
    bool boxKey(QObject *watched, QEvent *event);
    bool listKey(QObject *watched, QEvent *event);
    bool &suppressOf(const QString &box);
    int switchOf(const QString &box) const;
    void onPopOutEnter(QWidget *from, bool shift);

    cTouWidgets &m_w;
    cTouMastState &m_s;
    ITouMastHost &m_host;
    QPointer<QComboBox> m_drop;
    cDropDownEditor *m_dropEditor = nullptr;
    std::unique_ptr<cOFTextHelper> m_ofText;
    QHash<QString, cSuggestionFill *> m_fills; // per list, owned by the list
    bool m_suppressKanri = false;
    bool m_suppressBukken = false;
    bool m_suppressAddress = false;
    bool m_refused = false; // the drop-down refused its text and takes the focus back
    bool m_handing = false; // a transport combo is handing its value back
};
