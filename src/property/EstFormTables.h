#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The property master's fixed set-up tables: what the window applies to its widgets once when it loads.
namespace EstFormTables {
// The most a text box or the edit part of a combo box takes from typing and pasting, in code-page-932 bytes
// (a full-width character counts two); 0 for no limit, which is also the answer for every unnamed control.
int FieldWidth(const QString &name);
// Every control with a width, and the width (the names FieldWidth does not give 0 for).
const QHash<QString, int> &FieldWidths();
// The Enter and Tab order of the header and detail: 169 names, position 0 (cmbSyumoku) to 168 (cmbDropDown).
// Controls outside it and the tab-only stops below have no tab stop.
const QStringList &TabOrder();
// What Tab reaches besides that order: every other control a user works (the buttons, ribbons, ticks, the boxes
// outside the order and the list), each group at its place on screen, after the control of the order named first
// (an empty name: after the order's last), in the order a user reads them; the operator bar as the window of that
// call type lays it out. Enter passes over them.
QList<std::pair<QString, QStringList>> TabOnlyStops(int callType);
// The focus-hooked text boxes that keep the focus colour when they lose the focus.
const QStringList &KeepFocusColour();
} // namespace EstFormTables

// The detail's layout by property kind: which frames, field groups, their labels and buttons are shown.
namespace EstTypeLayout {
// The back colour of every plain frame: RGB(192, 255, 192).
inline QColor FrameBackColor()
{
    return QColor(192, 255, 192);
}

// One field group, shown or hidden as a whole. Edit buttons and edit-only controls show only with their group and
// never in the read-only window.
struct Group
{
    QString operation; // "ShowRoomNo", ...
    QStringList controls;
    QList<int> labels; // indices of lab物件(n)
    QStringList edit;
    QStringList editOnly;
    QStringList Names() const; // controls, the labels as "lab物件(n)", edit, editOnly
};
const QList<Group> &Groups();
// The plain frames (not frBukken(0..2)), which all take FrameBackColor: the fixed ones are shown (frSetback only
// for the kinds that have a setback), the group frames by kind.
const QStringList &FixedFrames();
const QStringList &GroupFrames(); // frTateMenseki, frSenyuuMenseki, frKai, frSyozaiKai, frKaidate
// The list buttons pbCustom(n) and pbKindChg that the read-only window hides together.
const QStringList &CustomButtons();
// What kind 0-4 shows of the group frames, frSetback and the groups (by frame name or operation name); a kind
// outside 0-4 shows none of them.
bool KindShows(int kind, const QString &frameOrOperation);
// Every name the layout decides, with whether it is shown for the kind and call type (2: the read-only window).
// The fixed frames are shown (frSetback by kind); list buttons outside the groups are left as they are, hidden in
// the read-only window.
QHash<QString, bool> Visibility(int kind, int callType);

// Label 1 and txtBukkenCode, hidden when [Option] BCodeMode is 0.
const QStringList &BukkenCodeNames();
// The minutes boxes of the three transport rows and their labels 136-153, hidden when [Area] WalkMode is 1.
const QStringList &TransportTimeNames();
} // namespace EstTypeLayout
