#pragma once
#include "search/cSrchFormState.h"
#include "search/mSrchPanels.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <functional>

class QComboBox;
class QLayout;
class QListWidget;
class QTabWidget;
class QTableWidget;
class cGridView;
class cTabOrder;
class cVFCheckGrid;

// The condition panels of the search window: one widget per condition control of the form state, by the same
// object name, in the frames and tabs the kind layout shows; the floating drop-down editor, the suggestion lists
// of the three name boxes, the postal lookup, the quick code lists and the railway grid. User input goes into
// the form state at once; Refresh() pushes the state back to the widgets.
class cSrchPanels : public QWidget
{
public:
    cSrchPanels(cSrchFormState &form, QWidget *parent);

    QWidget *W(const QString &name) const { return m_w.value(name); }
    template <class T> T *As(const QString &name) const { return qobject_cast<T *>(W(name)); }

    // The kind (0-5) and call mode the layout is for; set before ApplyKindLayout.
    int Kind = 0;
    int CallType = 1;
    bool TabVisible = true;
    // Broker kind 1 or 3: the broker-name box is fixed and offers no suggestions while typing.
    int AgentType = 0;
    // The three suggestion gates of [AutoComplete] (address, property name, broker name).
    bool AutoComplete[3] = {true, true, true};
    // pbMove(i) clicked in the user search; the window switches the kind.
    std::function<void(int kind)> MoveKind;

    // Frames, tabs and buttons for Kind and CallType; the check lists refilled for the kind; the railway grid
    // rebuilt. With clearHidden the inputs of hidden frames are emptied in the form state.
    void ApplyKindLayout(bool clearHidden);
    // The lists the window fills from the masters (railway lines and stations, building structure, rank).
    void FillMasterLists();
    // State to widgets, with every change handler locked.
    void Refresh();
    // The check lists' codes into the form state (before a search or a profile write) and back (after a read).
    void ChecksToForm();
    void ChecksFromForm();
    void SetActiveTab(int tab);
    // A tab change: the condition inputs usable on the condition tabs only, the focus to the tab's first box.
    void ApplyTabRules();
    // The Enter order over form's controls, first leading when given; Tab follows it and stops on every other
    // control a user works beside the one it stands by.
    void SetupTabOrder(QWidget *form, QWidget *first);
    // The three buttons beside the 特選 (0) and 特色 (1) lists: items per row, enlarged window, all or none.
    std::function<void(int which, int index)> CheckButton;
    // The input colours: on a condition tab, and off (a quick tab, or a box that does not apply).
    static inline const QColor kConditionColour{255, 255, 192};
    static inline const QColor kOffColour{224, 224, 224};
    static void Paint(QWidget *w, const QColor &colour);
    // After every tab change; the window sets its own buttons.
    std::function<void(int tab)> TabChanged;

    // The floating editor over a box; CommitDropDown checks its text and writes it back (false: refused, the
    // editor stays).
    void ShowDropDownEditor(const QString &box);
    bool CommitDropDown();
    QString EditingBox() const { return m_editing; }
    QComboBox *DropDown() const;
    QComboBox *DropList() const;

    // The suggestion list of a family, as typing fills it.
    QListWidget *SuggestionList(mSrchPanels::Family family) const { return m_suggest[int(family)]; }
    void TakeSuggestion(mSrchPanels::Family family);

    void pbYubin_Click();
    // The quick lists of tabs 3 and 4: the typed entry added, or the selected ones removed after the question.
    void AddQuick(bool reins);
    void RemoveQuick(bool reins);
    void pbDel_Click() { RemoveQuick(false); }
    void pbReinsDel_Click() { RemoveQuick(true); }
    // A click on a railway grid cell (row, slot 0-2).
    void ToggleEnsen(int row, int slot);
    // The railway grid's column widths; with showCodes its tick and code columns show (the developer switch).
    void LayoutEnsen(bool showCodes);
    cVFCheckGrid *CheckList(int which) const { return m_checks[which]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildCheckGrids();
    void buildUserKinds();
    void buildPropertyFrames();
    void buildFeatureLists();
    void buildConditionTabs();
    void buildQuickTabs();
    void buildEnsenTab();
    void buildOwnerRow();
    void buildFloatingEditors();
    void arrangeColumns();
    void setupInputLimits();
    QWidget *checkGrid(int i) const;
    bool hiddenByLayout(const QWidget *w) const;
    QWidget *make(const QString &name);
    QWidget *frame(const QString &name, const QString &caption, const QList<QStringList> &rows);
    void bind(const QString &name);
    void changed(const QString &name);
    void suggest(mSrchPanels::Family family, bool open);
    QLayout *checkButtons(int which, const QString &stem, QWidget *frame);
    void refreshStations();
    void lineChosen();
    void unitLabels();
    void classColours();
    void refreshEnsen();
    void refreshQuick();
    bool onConditionTab() const;
    bool wearsTabColours() const;
    // clicked: the tick's own click, which sets the colour in every mode.
    void shinchiku(bool clicked = false);
    void moneyDates();
    void kakunin();
    void kakuDates(bool clicked = false);
    QWidget *boxOf(mSrchPanels::Family family) const;

    cSrchFormState &m_form;
    QHash<QString, QWidget *> m_w;
    QTabWidget *m_tabs = nullptr;
    cTabOrder *m_tabOrder = nullptr;
    QTableWidget *m_ensen = nullptr;
    QListWidget *m_quick[2] = {nullptr, nullptr};
    QListWidget *m_suggest[3] = {nullptr, nullptr, nullptr};
    cVFCheckGrid *m_checks[3] = {nullptr, nullptr, nullptr};
    QString m_editing;
    int m_lock = 0;
    bool m_checking = false;
    bool m_addressLock = false;
};
