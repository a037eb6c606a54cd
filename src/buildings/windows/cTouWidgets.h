#pragma once
#include "buildings/TouControls.h"

#include <QPointer>
#include <QWidget>
#include <array>

// The building master's controls in the table of TouCtl: the panes that make them register them here under their
// constants, which also give them their object names.
class cTouWidgets
{
public:
    // Registers w as the control and gives it the control's object name.
    template <class T> T *Add(cTouControl c, T *w)
    {
        w->setObjectName(c.str());
        m_widgets.at(std::size_t(c.id)) = w;
        return w;
    }
    QWidget *W(cTouControl c) const { return m_widgets.at(std::size_t(c.id)).data(); }
    // By object name, for names that arrive as data (a Tag, a table of names); nullptr for a name the table lacks.
    QWidget *W(const QString &name) const
    {
        const std::optional<cTouControl> c = TouControls::Find(name);
        return c ? W(*c) : nullptr;
    }
    template <class T> T *As(cTouControl c) const { return qobject_cast<T *>(W(c)); }
    template <class T> T *As(const QString &name) const { return qobject_cast<T *>(W(name)); }
    // Every made control in table order.
    template <class F> void ForEach(F &&f) const
    {
        for (int id = 0; id < TouCtl::kCount; ++id)
            if (QWidget *w = m_widgets.at(std::size_t(id)).data())
                f(cTouControl{id}, w);
    }

private:
    std::array<QPointer<QWidget>, TouCtl::kCount> m_widgets{};
};
