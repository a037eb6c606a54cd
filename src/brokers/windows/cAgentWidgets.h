#pragma once
#include "brokers/AgentControls.h"
#include "ui/tRecordWidgets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class cGridView;
class cRibbon;
class cSplitter;

// The broker master's widgets in the table of AgentCtl, registered by the pane builder that makes them; the typed
// accessors name the controls the window and its panes use most.
class cAgentWidgets : public tRecordWidgets<AgentControlTag>
{
public:
    QLineEdit *Box(Control c) const;
    QCheckBox *Check(Control c) const;
    QLabel *Label(Control c) const;
    cRibbon *Ribbon(Control c) const;
    cGridView *Grid(Control c) const;
    QStackedWidget *Stack(Control c) const;
    // The broker list, the property list of a kind tab (0-2), the phone-number match list and the mail list.
    cGridView *List() const;
    cGridView *Bukken(int tab) const;
    cGridView *TelList() const;
    cGridView *MailList() const;
    QTabBar *Tabs() const;
    QTabWidget *ViewTabs() const;
    cSplitter *Splitter() const;
    QComboBox *Rank() const;
    QComboBox *MailType() const;
    // The control a widget of the table is; none for another widget.
    Control Of(const QWidget *w) const;
    // The shown broker's number as typed.
    QString NumberText() const;
    // A status bar panel (0-2): its text, and the same as its tip.
    void SetStatus(int panel, const QString &text) const;
};
