/*
 * Gives typed access to the widgets the broker window has registered in its control table. The
 * named getters build on the generic ones by passing a fixed control id, and everything goes
 * through As or W of the base class, so a widget has to be registered before it is asked for.
 */
#include "brokers/windows/cAgentWidgets.h"

#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace C = AgentCtl;

QLineEdit *cAgentWidgets::Box(Control c) const
{
    return As<QLineEdit>(c);
}

QCheckBox *cAgentWidgets::Check(Control c) const
{
    return As<QCheckBox>(c);
}

QLabel *cAgentWidgets::Label(Control c) const
{
    return As<QLabel>(c);
}

cRibbon *cAgentWidgets::Ribbon(Control c) const
{
    return As<cRibbon>(c);
}

cGridView *cAgentWidgets::Grid(Control c) const
{
    return As<cGridView>(c);
}

QStackedWidget *cAgentWidgets::Stack(Control c) const
{
    return As<QStackedWidget>(c);
}

cGridView *cAgentWidgets::List() const
{
    return Grid(C::VSFlexGrid1);
}

cGridView *cAgentWidgets::Bukken(int tab) const
{
    return Grid(C::VSFlexGrid2(tab));
}

cGridView *cAgentWidgets::TelList() const
{
    return Grid(C::VsGyosyaTelList);
}

cGridView *cAgentWidgets::MailList() const
{
    return Grid(C::VsMailList);
}

QTabBar *cAgentWidgets::Tabs() const
{
    return As<QTabBar>(C::tabGyosya);
}

QTabWidget *cAgentWidgets::ViewTabs() const
{
    return As<QTabWidget>(C::SSActiveTabs2);
}

cSplitter *cAgentWidgets::Splitter() const
{
    return As<cSplitter>(C::SSSplitter1);
}

QComboBox *cAgentWidgets::Rank() const
{
    return As<QComboBox>(C::cmbRank);
}

QComboBox *cAgentWidgets::MailType() const
{
    return As<QComboBox>(C::cmbMailType);
}

cAgentWidgets::Control cAgentWidgets::Of(const QWidget *w) const
{
    // The object name only proposes a control; the table must also hold this very widget under it.
    // A widget that merely shares the name of a registered one therefore gives the empty Control,
    // as does null.
    const std::optional<Control> c = w ? Control::Find(w->objectName()) : std::nullopt;
    return c && W(*c) == w ? *c : Control{};
}

QString cAgentWidgets::NumberText() const
{
    return Box(C::txtGyosyaNo)->text();
}

void cAgentWidgets::SetStatus(int panel, const QString &text) const
{
    // Callers count panels from 0, the control ids from 1: panel 0 is StBarPanel(1).
    QLabel *l = Label(C::StBarPanel(panel + 1));
    l->setText(text);
    l->setToolTip(text);
}
