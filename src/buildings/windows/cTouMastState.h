#pragma once
#include "buildings/cTouForm.h"
#include "buildings/cTouMembers.h"
#include "buildings/cTouSettings.h"
#include "data/cSQLStringX.h"

#include <QString>
#include <optional>

class QWidget;
class cTabOrder;

// What the building master's panes share: the record as last collected, the window's settings, the member list's
// query and rows and the Enter order. The window owns it and hands it to each pane with its widget table.
struct cTouMastState
{
    cTouForm form;
    cTouSettings settings;
    // The member list's query builder: kind, class filter, sort and the last query.
    cSQLStringX sql;
    // The window's own copy of the member rows, from its load until it unloads.
    std::optional<cTouMembers> members;
    cTabOrder *tabOrder = nullptr;

    // The layout section and code of the member list (members) or the building list, for the window's kind.
    QString Section(bool members) const
    {
        return (members ? QStringLiteral("TouBukken") : QStringLiteral("Tou")) + QString::number(form.mSyubetu);
    }
    QString Code(bool members) const
    {
        return (members ? QStringLiteral("TB") : QStringLiteral("T")) + QString::number(form.mSyubetu);
    }
};

// What a pane asks of the window: the window itself (the owner of its menus and message boxes, disabled as a
// whole while a viewer runs) and the steps the window keeps, which touch the record and both lists.
class ITouMastHost
{
public:
    virtual QWidget &Window() = 0;
    // After a list of names was edited: both lists show the names anew.
    virtual void ListNamesEdited() = 0;
    // The member property at a list row and column opened in the property master (the number columns only).
    virtual void OpenMember(int row, int col) = 0;
    // The building at a row of the building list shown with its members.
    virtual void ShowListedTou(int row) = 0;
    // The member list narrowed to the class of a class ribbon (0 通常, 1 通常以外, 2 全て).
    virtual void FilterMembers(int ribbon) = 0;
    // The ticked members taken out of the list, after the question.
    virtual void ExcludeTickedMembers() = 0;
    // The property search as the picker of new members.
    virtual void PickMembers() = 0;
    // The current member's data taken into the building's boxes.
    virtual void TakeMemberAsTou() = 0;
    // The panes' heights set to a preset (0 normal, 1 footer minimised, 2 footer maximised).
    virtual void SizePanes(int preset) = 0;
    // A list's columns put back to their first layout, after the question (0 the building list, 1 the members).
    virtual void ResetListLayout(int list) = 0;

protected:
    ~ITouMastHost() = default;
};
