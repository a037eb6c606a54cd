#pragma once
#include "data/cSQLStringX.h"
#include "property/EstServices.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cEstSettings.h"

#include <QString>
#include <functional>

class IEstPictMast;
class QWidget;
class cTabOrder;
class cVFCheckGrid;

// What the property master's panes share: the form state and the record that reads and writes it, the record
// commands' variables and services, the list's query set, the window's settings and the Enter order. The window
// owns it and hands it to each pane with its widget table.
struct cEstMastState
{
    cEstFormState form;
    cEstRecord record{form};
    cEstContext ctx{form};
    cSQLStringX sql;
    cEstSettings settings;
    cTabOrder *tabOrder = nullptr;
};

// What a pane asks of the window: the frame the record commands call, the window itself (the owner of its menus
// and dialogs, disabled as a whole), the steps the window keeps, and the steps of the other panes, which the
// window passes on to the pane that holds them.
class IEstMastHost : public IEstFrame
{
public:
    virtual QWidget &Window() = 0;
    // The window's handle for the windows it opens; hidden while another window owns the flow.
    virtual qint32 WindowHandle() = 0;
    virtual void HideWindow() = 0;
    // Asks an open duplicate-check window to close; true when it refused.
    virtual bool CloseOverlapWindow() = 0;
    // The list's position kept around a reload (mode 0 scroll and line, 1 and 2 the shown number's row), and the
    // list query built from the window's query set.
    virtual void StoreCursorPosition(int mode) = 0;
    virtual void RestoreCursorPosition(int mode) = 0;
    virtual QString MakeQuery() = 0;
    // Runs a command once the field being edited has been ended, its error shown, and the form shown again.
    virtual void Command(const std::function<void()> &command) = 0;
    // Shows the form state on the widgets.
    virtual void Refresh() = 0;
    // Fills the list from the query; the number of listed properties.
    virtual long DBQuery_Search(const QString &query, bool layout, bool recount) = 0;
    virtual void ShowSnsMenu() = 0;
    virtual void SizeSuggestionLists() = 0;
    // The window's thumbnail window; nullptr when there is none.
    virtual IEstPictMast *PictMast() const = 0;
    // The check list of the special selections (特選) over fgSyubetu.
    virtual cVFCheckGrid *CheckGridSyubetu() const = 0;

    // The field editors.
    virtual bool EndEdit() = 0;
    virtual void ReturnToLeftField() = 0;
    virtual void PlaceDropDownList(QWidget *list, QWidget *alignBox, QWidget *belowBox) = 0;
    virtual void SetCheckGridColumns(cVFCheckGrid *grid, const QString &key) = 0;
    virtual void ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                                     const QString &backButton, QWidget *syncBox) = 0;
    virtual void HenshubiUpdate(bool stamp) = 0;
    // The commands' masks over the broker rows, the fee boxes and the memo.
    struct Masks
    {
        bool agent = false, tesuu = false, memo = false;
    };
    virtual Masks CurrentMasks() const = 0;
    // The image slots: their redraw pass on or off, and a slot's image code after a change in a viewer.
    virtual void SetMediaTimerEnabled(bool enabled) = 0;
    virtual void UpdateGazouCode(qint32 number, qint32 index, qint32 cls, const QString &bit,
                                 const QString &action) = 0;
};
