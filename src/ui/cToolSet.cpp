#include "ui/cToolSet.h"

#include "core/TvError.h"

#include <QAction>
#include <QActionGroup>

cToolSet::cToolSet(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ssatb"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QAction *cToolSet::AddTool(const QString &id, const QString &caption, const QString &group)
{
    QAction *a = addAction(caption);
    a->setObjectName(id);
    if (!group.isEmpty()) {
        QActionGroup *&g = m_groups[group];
        if (!g) {
            g = new QActionGroup(this);
            g->setObjectName(group);
            g->setExclusive(true);
        }
        a->setCheckable(true);
        g->addAction(a);
    }
    // triggered comes from the user (and Click); code sets the state through SetChecked.
    connect(a, &QAction::triggered, this, [this, id] { emit ToolClick(id); });
    m_tools.insert(id, a);
    m_order << id;
    return a;
}

void cToolSet::AddSeparator()
{
    addSeparator();
}

QAction *cToolSet::tool(const QString &id) const
{
    QAction *a = m_tools.value(id);
    if (!a)
        throw TvError(35601, QStringLiteral("要素が見つかりません。"), id);
    return a;
}

QString cToolSet::Caption(const QString &id) const
{
    return tool(id)->text();
}

void cToolSet::SetCaption(const QString &id, const QString &caption)
{
    tool(id)->setText(caption);
}

void cToolSet::SetPicture(const QString &id, const QIcon &picture)
{
    tool(id)->setIcon(picture);
}

bool cToolSet::IsToolVisible(const QString &id) const
{
    return tool(id)->isVisible();
}

void cToolSet::SetToolVisible(const QString &id, bool visible)
{
    tool(id)->setVisible(visible);
}

bool cToolSet::IsToolEnabled(const QString &id) const
{
    return tool(id)->isEnabled();
}

void cToolSet::SetToolEnabled(const QString &id, bool enabled)
{
    tool(id)->setEnabled(enabled);
}

bool cToolSet::IsChecked(const QString &id) const
{
    return tool(id)->isChecked();
}

void cToolSet::SetChecked(const QString &id, bool checked)
{
    QAction *a = tool(id);
    if (!a->isCheckable())
        a->setCheckable(true);
    a->setChecked(checked);
    emit ToolClick(id);
}

QString cToolSet::Pressed(const QString &group) const
{
    const QActionGroup *g = m_groups.value(group);
    const QAction *a = g ? g->checkedAction() : nullptr;
    return a ? a->objectName() : QString();
}

void cToolSet::Click(const QString &id)
{
    QAction *a = tool(id);
    if (a->isEnabled() && a->isVisible())
        a->trigger();
}
