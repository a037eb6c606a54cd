#pragma once
#include "data/cSubItems.h"

#include <QString>
#include <QVariant>
#include <memory>

// An entry of the first level of the item model, with its own collection of sub-entries.
class cGroupItem
{
public:
    // Never none: the first read creates an empty collection.
    const cSubItemsPtr &SubItems();
    void SetSubItems(const cSubItemsPtr &items) { m_subItems = items; }

    bool Flags() const { return m_flags; }
    void SetFlags(bool v) { m_flags = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    QVariant Value() const { return m_value; }
    void SetValue(const QVariant &v) { m_value = v; }
    qint32 Using() const { return m_using; }
    void SetUsing(qint32 v) { m_using = v; }
    qint32 Order() const { return m_order; }
    void SetOrder(qint32 v) { m_order = v; }
    qint32 Number() const { return m_number; }
    void SetNumber(qint32 v) { m_number = v; }
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    // Changing the key later does not re-file the entry; only Replace files it under its new key.
    QString Key() const { return m_key; }
    void SetKey(const QString &v) { m_key = v; }
    qint32 Index() const { return m_index; }
    void SetIndex(qint32 v) { m_index = v; }
    // Change marks: 1 changed, 2 added, 4 marked for deletion.
    qint32 Action() const { return m_action; }
    void SetAction(qint32 v) { m_action = v; }
    QString Tag() const { return m_tag; }
    void SetTag(const QString &v) { m_tag = v; }

private:
    cSubItemsPtr m_subItems;
    bool m_flags = false;
    bool m_visible = false;
    QVariant m_value = QString();
    qint32 m_using = 0;
    qint32 m_order = 0;
    qint32 m_number = 0;
    QString m_name;
    QString m_key;
    qint32 m_index = 0;
    qint32 m_action = 0;
    QString m_tag;
};

using cGroupItemPtr = std::shared_ptr<cGroupItem>;
