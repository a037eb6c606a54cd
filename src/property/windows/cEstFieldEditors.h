#pragma once
#include "ui/cAsciiKeyFilter.h"
#include "ui/cDropDownEditor.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class cSuggestionFill;
class cVFCheckGrid;
class IEstMastHost;
class cEstWidgets;
struct cEstMastState;
struct cControlState;

// The field editors of the property master's detail: the key filters and the Enter moves of the fields, the
// shared drop-down editor cmbDropDown laid over the boxes with fixed choices, the amount forms, the price per
// tsubo, the yield, the tsubo captions and the tsubo entry of the area boxes. The window owns one; it finds its
// widgets by name and works on the window's form state. The groups' sources: the suggestion lists and the name and
// address look-ups in cEstFieldEditorsLookups.cpp, the header's dates, class and publication switches in
// cEstFieldEditorsHeader.cpp, the kinds and the detail boxes with their layout by kind in cEstFieldEditorsKinds.cpp.
class cEstFieldEditors : public QObject
{
public:
    cEstFieldEditors(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host);

    // Lays cmbDropDown over the box with the box's choices and hands it the box's place in the Enter order;
    // nothing in the read-only window.
    void ShowDropDownEditor(QLineEdit *box);
    // The box cmbDropDown stands over (its Tag names it); nullptr when none.
    QLineEdit *GetDropDownTarget() const;
    // Gives the box its text and its place back and hides cmbDropDown (its leaving).
    void HideDropDownEditor();
    // Before a command: cmbDropDown and the transport combos are left as a click elsewhere leaves them (the window's
    // command buttons take no focus). False when the year or month check refused: the drop-down stays with the
    // focus and the command does not run.
    bool EndEdit();
    // A command that did not go through (a refused 登録) does not move the user: the field EndEdit left gets the
    // focus back.
    void ReturnToLeftField();

    // 坪単価 from 価格 and the area text; quiet while the tanka lock is raised.
    void UpdateTsuboTanka(const QString &area);
    // 利回り from 年間収入 and 価格.
    void UpdateRimawari();
    void ShowMonthlyIncomeTip();
    // Puts a list under a box (its left edge), or under the below box with the align box's left edge.
    void PlaceAutoCompleteList(QWidget *list, QWidget *box);
    void PlaceDropDownList(QWidget *list, QWidget *alignBox, QWidget *belowBox);
    // The intercept combos of the transport boxes (cobTrain, cobStation, cobBus, cobWalk, cobCar): laid over a box
    // with its place in the Enter order; the box found again by the combo's Tag; the value handed back
    // (cDropDownEditor::HandBackCombo) with its Tag (line and station: the railway table position + 1; minutes: the
    // list index, 0 for a typed value).
    void ShowInterceptCombo(QLineEdit *box, QComboBox *combo);
    void HandBackCombo(QComboBox *combo);
    QLineEdit *ComboTarget(QComboBox *combo) const;
    // The line chosen in cobTrain (entry index; -1 for a typed text).
    void cobTrain_Click(int index);

    // Refill the suggestion lists lvwBukken / lvwAddress (a blank row, then the distinct stored values containing
    // the text); true when the query found no row.
    bool FillBukkenAutoComplete(const QString &text);
    bool FillAddressAutoComplete(const QString &text);

    // Appends a reading to ﾌﾘｶﾞﾅ when the whole fits its byte limit.
    void AppendFurigana(const QString &reading);
    // The postal-code lookup of 郵便番号 and 住所1.
    void pbYubin_Click();

    // The kind combo's choice: the window switches to the kind and starts a new record, after the unsaved-changes
    // question when the shown record has changes.
    void cmbSyubetu_Click();

    // The check-list services: the column count asked and stored under key of [CheckCols-1]; the enlarged check
    // window over the list; the back button (a control name) on or off, with its copy in the enlarged window.
    void SetCheckGridColumns(cVFCheckGrid *grid, const QString &key);
    void ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                             const QString &backButton, QWidget *syncBox);
    void SetCheckUndoEnabled(bool enabled, const QString &backButton);
    // The special-selection list's buttons: 0 column count, 1 enlarged window, 2 clear or check all, 3 back.
    void pbSyubetu_Click(int index);
    // A check of the special-selection list changed (by hand or by the buttons).
    void ofgSyubetu_ItemChecked();

    // One field group of the layout by kind ("ShowRoomNo", "ShowTuboTanka", ...) shown or hidden as a whole, its
    // editing buttons never in the read-only window; false for a name that is no group.
    bool ShowFieldGroup(const QString &operation, bool show);
    // The list buttons and the kind-change button together.
    void ShowCustomButtons(bool show);

    // The publication switches 広告可, ﾎﾟｰﾀﾙ公開 and ＨＰ公開 after the user's click (value: the new state; the
    // HP switch may take the click back).
    void rbnAdPermit_Click(bool value);
    void rbnPortalUp_Click(bool value);
    void RbnHpUp_Click(bool &value);
    // A publication level ribbon (0 一般, 1 メール, 2 会員, 3 ラフ) after the user's click.
    void rbnBukkenKoukai_Click(int index, bool value);

    // Reads 編集日 of the property (stamping it with now first when stamp is set), shows it in txtHDate and, in
    // the main list window, re-queries the list keeping its cursor. Quiet on a database error.
    void HenshubiUpdate(bool stamp);
    // The class combo's choice by the user (its index already in the form state).
    void cobClass_Click();
    // 確認日 (0) and 予定日 (1): store the check dates at once; 登録日: today into txtTDate.
    void pbKDate_Click(int index);
    void pbTDate_Click();
    // 履歴: the price-change history of the property; afterwards the price box takes the newest price when a row
    // was saved, and the button shows whether the property has history rows.
    void pbHistory_Click();
    // The captions and the yield after code filled the fields (the record read sets texts without signals).
    void AfterFill();
    // The tsubo captions beside the area boxes, from their texts.
    void ShowTsuboCaptions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A publication switch or caption shown on (its on text, blue) or off.
    static void switchLook(cControlState &c, bool on, const char *onText, const char *offText);
    void installFilters();
    void onEnter(QWidget *field, Qt::KeyboardModifiers modifiers);
    // Enter moves the focus on through the tab order, Shift+Enter back.
    void enterMoves(QWidget *field, Qt::KeyboardModifiers modifiers);
    void onChanged(const QString &name);
    void onFocusIn(const QString &name);
    void onFocusOut(const QString &name);
    // The year and month checks of the drop-down.
    static cDropDownEditor::Checker dropCheck();
    bool checkDropDown(); // the year and month check; false keeps the drop-down standing
    void setText(const QString &name, const QString &text);
    QString text(const QString &name) const;
    void areaChanged(const QString &name);
    void convertTsuboEntry(const QString &name);
    bool checkDateBox(const QString &name); // false: refused, the focus stays
    void fillStations(int linePosition);    // cobStation: a blank, then the named stations of the line
    void installTransport();
    void installAutoComplete();
    void installNameAndAddress();
    void installKinds();
    void installDetailBoxes();
    void refillRankList(const QString &combo, int list);
    bool arrayFocus(QObject *watched, QEvent *event); // the array boxes paint their own focus colours
    void switchCaptions();                            // the publication switches' captions and colours
    bool nameKey(QObject *watched, QEvent *event);
    // budgetMs as for ReadSuggestions; false when the budget stopped the query (the list is left as it was). offer
    // shows the list once it is known whether anything matched (maybe later).
    bool fillList(const QString &list, const QString &column, const QString &text, std::function<void(bool none)> offer,
                  int budgetMs = 0);
    bool fillNow(const QString &list, const QString &column, const QString &text);
    // typing (false) or Down (true); typing gives the query a short budget and, when it runs over, fills the list
    // once the typing has paused.
    void suggest(const QString &box, bool intoList, bool paused = false);
    void takeRow(const QString &list);
    bool listKey(QObject *watched, QEvent *event);

    cEstWidgets &m_w;
    cEstMastState &m_s;
    IEstMastHost &m_host;
    QPointer<QComboBox> m_drop;
    cDropDownEditor *m_dropEditor = nullptr;
    QHash<QObject *, QString> m_dropLists; // the drop-down lists of the staff, division and layout combos
    QList<int> m_linePos;                  // cobTrain entry k (k >= 1): table position m_linePos[k - 1]
    QList<int> m_stationPos;               // cobStation entry k: station position m_stationPos[k - 1]
    bool m_handing = false;
    QHash<QString, cSuggestionFill *> m_fills; // per list, owned by the list
    QTimer *m_suggestLater = nullptr; // the list whose query ran over its budget, filled after a pause in typing
    QString m_suggestBox, m_suggestText;
    bool m_checking = false;
    bool m_refusing = false;       // the refused drop-down takes the focus back from the field clicked
    bool m_leaveRefused = false;   // a date box refused its text as it was left
    QPointer<QWidget> m_leftField; // the detail field the last EndEdit took the focus from
};
