#pragma once
#include "brokers/AgentControls.h"

class IAgentMastHost;
class cAgentBukkenLists;
class cAgentFieldInput;
class cAgentListPane;
class cAgentSendingRow;
class cAgentWidgets;
struct cAgentMastState;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// Makes the broker master's panes and hands the window its controls: the command bar, the record pane (kind tabs
// and input modes, kind boxes, the business and home pages, the sending row, the option frames and the property
// lists), the list pane, the status bar, and the record fields' input rules. Every control goes into the widget
// table under its constant, which gives it its object name, and the controls of the panes get their handlers on
// the panes; the window connects its own.
class cAgentPaneBuilder
{
public:
    // The panes whose handlers the controls get.
    struct Panes
    {
        cAgentListPane &list;
        cAgentBukkenLists &bukken;
        cAgentSendingRow &sending;
        cAgentFieldInput &input;
    };
    cAgentPaneBuilder(cAgentWidgets &widgets, cAgentMastState &state, IAgentMastHost &host, const Panes &panes)
        : m_w(widgets), m_s(state), m_host(host), m_p(panes)
    {}
    void Build();

private:
    QWidget *commandBar(QWidget *parent);
    QWidget *statusBar(QWidget *parent);
    QWidget *recordPane();
    QHBoxLayout *recordTop(QWidget *pane);
    QWidget *kindBoxes(QWidget *pane);
    QStackedWidget *pages(QWidget *pane);
    QWidget *page(QStackedWidget *stack, AgentCtl::Control name, bool home);
    QWidget *sendingRow(QWidget *pane);
    void connectSendingButton(AgentCtl::Control name, QPushButton *b);
    QStackedWidget *bukkenGrids(QWidget *pane);
    QWidget *listPane();
    QWidget *sizeButtons(QWidget *pane);
    QWidget *listTab(QWidget *parent);
    void optionFrames();
    void fieldInput();
    void fieldRules(QLineEdit *e, AgentCtl::Control name);
    void telList();

    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
    Panes m_p;
};
