#pragma once
#include "brokers/mAgentQuery.h"
#include "brokers/mFaxDataSheet.h"
#include "data/cSQLStringX.h"

#include <QString>
#include <array>

class IEstOwner;
class ISrchCaller;
class QWidget;
class TvError;
class cAgentRecord;
class cTabOrder;

// What the broker master's panes share: how the window was opened, the kind tab and input mode in force, the list
// flags and the query of the property lists. The window owns it and hands it to each pane with its widget table.
struct cAgentMastState
{
    // The window's id, and the main menu's window (0) or one broker shown for a caller, editable (1) or read-only (2).
    qint32 handle = 0;
    int openMode = 0;
    // 1 a new broker, 2 a stored one.
    int editMode = 0;
    // The kind tab (0 listing, 1 buyer-side, 2 owner) and the one shown before (1-3, 0 before the first).
    int gyosyaTab = 0;
    int prevKindTab = 0;
    // 物件番号 or 物件コード, as the office shows properties.
    QString keyColumn;
    // The sending lists' query builder: class filter, sort and the last query.
    cSQLStringX sql;
    // The broker list query in force, shared with the other broker window.
    cAgentListState &lists = AgentListState();
    // The broker list: the top row kept over a refill, its layout and frozen columns changed by the user, its count.
    int gyosyaListRow = 0;
    int gyosyaLayoutChanged = 0;
    int gyosyaFrozenChanged = 0;
    long listCount = 0;
    // The broker list's last mouse cell and the property grids' press anchors.
    int mouseRow = 0, mouseCol = 0;
    std::array<int, 3> anchor{0, 0, 0};
    // Set while a mode switch or a postal lookup moves the focus itself, so a focused field turns no page.
    bool focusLock = false;
    // Set while the window ticks the own-company box itself, so its handler runs no query.
    bool zisyaSetting = false;
    // The own-company filter of the buyer-side list, and whether the property master saved since it was opened.
    int agentZisya = 0;
    bool agentBukkenSave = false;
    mFaxDataSheet::Sheet faxDataSheet;
    QString faxDocument; // the FAX document made, until the road hands it to the desktop
    // The Enter and Tab order of the record fields.
    cTabOrder *tabOrder = nullptr;
};

// What a pane asks of the window: the window itself (the owner of its message boxes, shown, hidden and disabled as
// a whole), the steps of the record shown and of the broker list query, which the window keeps, and the steps of
// the other panes, which the window passes on to the pane that holds them.
class IAgentMastHost
{
public:
    virtual QWidget &Window() = 0;
    // The window as the owner of a property it opens in the property master, which calls it back as it closes.
    virtual IEstOwner *EstOwner() = 0;
    // The window as the caller the property search hands its query back to.
    virtual ISrchCaller *SrchCaller() = 0;
    virtual void showListError(const TvError &e) = 0;
    // The broker list query again, for its count.
    virtual void rerunList() = 0;
    // The stored broker into out; false when it is not stored.
    virtual bool readOneBroker(qint32 no, cAgentRecord &out) = 0;
    virtual void showGyosyaRecord(qint32 no) = 0;
    virtual void lockStoredGyosyaNo() = 0;
    virtual void RbnInpMode_Click(int index, bool value) = 0;
    virtual void restoreGyosyaListPosition() = 0;
    // The property search's saved conditions of this window, and their deletion.
    virtual QString searchItemsFile() const = 0;
    virtual void forgetSearchConditions() const = 0;
    virtual void ReadFaxSettings(int &officeUseMode, QString &templateName) = 0;
    // The broker list.
    virtual void GyosyaList_Get(const mAgentQuery::BoundSql &sql) = 0;
    virtual void setupAgentListColumns(int mode) = 0;
    virtual void saveGyosyaListLayout() = 0;
    virtual bool FindAgentRow(const QString &number) = 0;
    virtual void VSFlexGrid1_Click(bool fromCode) = 0;
    // The property lists.
    virtual void DBQuery_Search(const QString &sql) = 0;
    virtual void RefreshBukkenList(int tab, const QString &number, QString &base, const QString &condition,
                                   const QString &order) = 0;
    virtual int CountSelectedBukken() const = 0;
    virtual void ClearBukkenSelection() = 0;
    virtual void ResetSelectAllButton() = 0;
    // The sending row's option frames put away.
    virtual void hideOptionFrames() = 0;

protected:
    ~IAgentMastHost() = default;
};
