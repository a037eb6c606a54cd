#include "ui/cListControl.h"

#include <QComboBox>
#include <QListWidget>

std::unique_ptr<cListControl> cListControl::Of(QWidget *widget)
{
    auto *combo = qobject_cast<QComboBox *>(widget);
    auto *list = qobject_cast<QListWidget *>(widget);
    if (!combo && !list)
        return nullptr;
    auto control = std::unique_ptr<cListControl>(new cListControl);
    control->m_combo = combo;
    control->m_list = list;
    return control;
}

void cListControl::Clear()
{
    if (m_combo)
        m_combo->clear();
    else if (m_list)
        m_list->clear();
}

void cListControl::AddItem(const QString &text)
{
    if (m_combo)
        m_combo->addItem(text);
    else if (m_list)
        m_list->addItem(text);
}

int cListControl::ListCount() const
{
    return m_combo ? m_combo->count() : m_list ? m_list->count() : 0;
}

QString cListControl::List(int index) const
{
    if (m_combo)
        return m_combo->itemText(index);
    if (m_list && m_list->item(index))
        return m_list->item(index)->text();
    return {};
}

void cListControl::SetListIndex(int index)
{
    if (m_combo)
        m_combo->setCurrentIndex(index);
    else if (m_list)
        m_list->setCurrentRow(index);
}
