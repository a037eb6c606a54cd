#pragma once
#include "core/RecordControls.h"

#include <QPointer>
#include <QWidget>
#include <vector>

// A record window's widgets in its control table: the panes that make them register them under their constants,
// which also give them their object names; a lookup is an index.
template <class Tag> class tRecordWidgets
{
public:
    using Control = tRecordControl<Tag>;

    tRecordWidgets() : m_widgets(std::size_t(Tag::Table().Count())) {}

    // Registers w as the control and gives it the control's object name.
    template <class T> T *Add(Control c, T *w)
    {
        w->setObjectName(c.str());
        m_widgets.at(std::size_t(c.id)) = w;
        return w;
    }
    // The widget; nullptr for a control not made (or outside its array).
    QWidget *W(Control c) const { return c.Valid() ? m_widgets[std::size_t(c.id)].data() : nullptr; }
    // By object name, for names that arrive as data (a Tag, a table of names); nullptr for a name the table lacks.
    QWidget *W(const QString &name) const
    {
        const std::optional<Control> c = Control::Find(name);
        return c ? W(*c) : nullptr;
    }
    template <class T> T *As(Control c) const { return qobject_cast<T *>(W(c)); }
    template <class T> T *As(const QString &name) const { return qobject_cast<T *>(W(name)); }
    bool Has(Control c) const { return W(c) != nullptr; }
    // Every made control in table order.
    template <class F> void ForEach(F &&f) const
    {
        for (int id = 0; id < int(m_widgets.size()); ++id)
            if (QWidget *w = m_widgets[std::size_t(id)].data())
                f(Control{id}, w);
    }

private:
    std::vector<QPointer<QWidget>> m_widgets;
};
