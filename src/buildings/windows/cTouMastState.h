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
    // After a list of names was edited.
    virtual void popMenu_Refresh() = 0;
    virtual void VSFlexGrid1_DblClick(int row, int col) = 0;
    virtual void VSFlexGrid2_DblClick(int row) = 0;
    virtual void rbnChange_Click(int index) = 0;
    virtual void pbBukkenOut_Click() = 0;
    virtual void pbSearch_Click() = 0;
    virtual void popMenu_ReflectTou_Click() = 0;
    virtual void pbSizeButton_Click(int index) = 0;
    virtual void pbInitialize_Click(int index) = 0;

protected:
    ~ITouMastHost() = default;
};
