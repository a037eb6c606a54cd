#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A test hook: when TAVRO_STEP_SCRIPT names a file, the program works through the steps written in it with its
// own windows, as a user at the keyboard and mouse would, once the main menu is shown. Without the variable
// nothing here runs. A step that cannot be done within its deadline is reported on standard error and ends the
// program with code 3; once the last step is done (its action begun) "steps done" is written on standard output.
//
// One step a line, its fields separated by tabs; empty lines and lines starting with # are skipped. A target is a
// control of the current window named by its object name, its caption or its accessible name.
//   window  NAME           wait for the shown window of this object name or title; it becomes the current one
//   click   TARGET         press a button, check box, menu command (object name) or any other control
//   set     TARGET TEXT    type TEXT into an emptied text box
//   key     TARGET KEY     press a key (Return, Tab, Escape, Delete, Down, Up, F1-F12) in a control
//   choose  TARGET TEXT    pick an entry of a drop-down, a tab of a tab bar or tab widget
//   tick    TARGET 0|1     set a check box or option button
//   drop    TARGET FILE    drag a file from the desktop onto a control
//   cell    TARGET ROW COL [double]   click (or double-click) a cell of a list; ROW and COL from 0, COL as the
//                          columns stand on the screen
//   expect  TARGET TEXT    wait until the control's text (a label's, a box's, a button's) holds TEXT
//   gone    NAME           wait until the window of this name is no longer shown
//   pause   MS             let the program work on for MS milliseconds
//   idle                   wait until every action of the steps so far has returned (one that lets events run,
//                          as a progress wait does, lets the next steps begin meanwhile; a modal window it opened
//                          keeps it running)
//   answer  MATCH ANSWER   the next prompt or file chooser whose title or text holds MATCH gets ANSWER (a path,
//                          a text, "<cancel>", or OK, Cancel, Yes, No… for a message box), once, before the
//                          program's own prompt answers
//   asked   MATCH          wait until a prompt holding MATCH in its title or text was shown (each one found once)
//   file    PATH           wait until a file of that path (its name may hold * and ?) exists and is not empty
//   dump                   list the shown controls of the current window on standard output
//   note    TEXT           write TEXT to standard output
namespace mStepScript {
// Starts the steps when the variable is set; returns whether it was.
bool StartFromEnvironment();
// The steps of a script file, for the runner and its tests: each a list of fields.
QList<QStringList> ReadSteps(const QString &path);
} // namespace mStepScript
